#pragma once
#include "platform/PropertyPage.h"

class ISendPath;

// The smart card page ("9. SmartCard"): its buttons and result boxes are laid
// out but do nothing; the working smart card test is on the magnetic stripe
// and smart card page. Its OK and Cancel buttons act on this page only, so
// they never end the dialog that holds it.
class CPage9SmartCard : public CPropertyPage {
 public:
  explicit CPage9SmartCard(ISendPath& path);
};
