#include "pages/card/Page9SmartCard.h"

#include "pages/card/Page9Resources.h"

// The send path is taken like every page's, and not used.
CPage9SmartCard::CPage9SmartCard(ISendPath&) : CPropertyPage(page9::Page9Template()) {}
