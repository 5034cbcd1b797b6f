#pragma once
// The print page's four fixed forms, each sent whole through the send path. None reads the
// page or asks the operator anything; each runs to its end before it returns.
class ISendPath;

// Four page-mode pages of sample citation data with a signature and a seal (F4).
void PrintTrafficCitationForm(ISendPath& path);
// Page-mode copies, Shift-JIS rows, GS1 DataBar types 0 to 6 and a MaxiCode (F6).
void PrintCarrierBarcodeForm(ISendPath& path);
// A Vietnamese electricity-bill notice in UTF-8, one send (F8).
void PrintVietnamInfoForm(ISendPath& path);
// Compressed raster lines: a checkered pattern and a black band (F9).
void PrintLatinFormPattern(ISendPath& path);
