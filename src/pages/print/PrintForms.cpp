/*
 * Each function builds one fixed form's script from its form class and runs it on the given path;
 * nothing here holds state.
 */
#include "pages/print/PrintForms.h"

#include "pages/print/CarrierBarcodeForm.h"
#include "pages/print/LatinFormPattern.h"
#include "pages/print/TrafficCitationForm.h"
#include "pages/print/VietnamInfoForm.h"
#include "send/SendPath.h"

void PrintTrafficCitationForm(ISendPath& path) { RunScript(path, TrafficCitationForm::Script()); }

void PrintCarrierBarcodeForm(ISendPath& path) { RunScript(path, CarrierBarcodeForm::Script()); }

void PrintVietnamInfoForm(ISendPath& path) { RunScript(path, VietnamInfoForm::Script()); }

void PrintLatinFormPattern(ISendPath& path) { RunScript(path, LatinFormPattern::Script()); }
