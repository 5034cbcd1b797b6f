#pragma once
#include <QString>

// The texts the receive parser shows in the receive area's banner.
class ReplyTexts {
 public:
  // "********** MSR 읽기 실패 **********" (magnetic-stripe read failure)
  static QString MsrFailureBanner() { return QString::fromUtf8("********** MSR 읽기 실패 **********"); }
  // "**********     데이터    **********" (data)
  static QString DataBanner() { return QString::fromUtf8("**********     데이터    **********"); }
  static QString BdaSuccess() { return QString::fromUtf8("Get BDA 성공"); }
  static QString BdaFailure() { return QString::fromUtf8("Get BDA 실패"); }
};
