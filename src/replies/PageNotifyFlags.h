#pragma once
#include <cstdint>

// The flags pages set in the main dialog before they send a request, so that
// the receive parser posts each batch (or card frame) to them. A value other
// than 1 counts as off. UI thread only.
struct PageNotifyFlags {
  int32_t m_bSendPage2Msg = 0;
  int32_t m_bSendPage3Msg = 0;
  int32_t m_bPage3FrameMsg = 0;
  int32_t m_bSendPage7Msg = 0;
};
