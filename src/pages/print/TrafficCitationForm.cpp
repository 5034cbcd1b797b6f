#include "pages/print/TrafficCitationForm.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "pages/print/CitationImages.h"
#include "printer-bytes/CodePage.h"

namespace {

using namespace std::string_view_literals;

enum class Image { None, Signature, Seal };

// A field: its position within the page area and its text (written here in UTF-8, sent in
// CP949) or an inline image.
struct Field {
  uint16_t x;
  uint16_t y;
  std::string_view text;
  Image image = Image::None;
};

struct PageLayout {
  uint16_t height;
  uint8_t storedImage;
  uint8_t titleSize;              // GS ! n for the title
  bool plainModeAfterTitle;       // ESC ! 00 after the title as well
  bool blackMarkAfterPage;        // ESC z ESC y after the page
  std::span<const Field> fields;  // the first one is the title
};

// Neutral, fictitious sample values in the forms and byte lengths of the form. A value that
// stands on several pages is one constant.
constexpr std::string_view kNoticeNumber = "2011-0001-1-234-56789-0"sv;  // 4-4-1-3-5-1 digits
constexpr std::string_view kMaskedId = "800101-******"sv;
constexpr std::string_view kOffenderName = "홍길동"sv;
constexpr std::string_view kDriverName = "김철수"sv;  // page A's signer; payer and driver on B to D
constexpr std::string_view kLicenceNumber = "서울 12-345678-9"sv;
constexpr std::string_view kMobileNumber = "010-000-1234"sv;
constexpr std::string_view kStreetAddress = "샘플시 중앙구 예시로 12-34"sv;
constexpr std::string_view kOffencePlace = "예시로 교차로"sv;
constexpr std::string_view kVehiclePlate = "서울12 가 3456호"sv;
constexpr std::string_view kIssuingOffice = "예시경찰서"sv;
constexpr std::string_view kIssuingAgency = "경찰청"sv;
constexpr std::string_view kCollectingStation = "예시지방경찰청장"sv;
constexpr std::string_view kReceiptNumber = "123456"sv;
constexpr std::string_view kBankAccount = "예시은행 123-456-78901234(01:00-22:50)"sv;
constexpr std::string_view kBankShortName = "예시"sv;
constexpr std::string_view kDistrict = "중앙구"sv;
constexpr std::string_view kEnforcementPlace = "예시로 중앙 교차로 앞"sv;
constexpr std::string_view kDrinkingPlace = "예시 호프집"sv;

// Fixed wording shared by pages A to C.
constexpr std::string_view kFirstDeadlineLabel = "1차납부기한"sv;
constexpr std::string_view kFirstDeadline = "2011년 09월 11일"sv;
constexpr std::string_view kSecondDeadlineLabel = "2차납부기한"sv;
constexpr std::string_view kSecondDeadline = "2011년 10월 15일"sv;
constexpr std::string_view kAmountLabel = "금    액"sv;
constexpr std::string_view kAmount = "30,000원"sv;
constexpr std::string_view kSurchargeLabel = "가산금액"sv;
constexpr std::string_view kSurchargeAmount = "36,000원"sv;
constexpr std::string_view kReceiptTitle = "범칙금 영수증서"sv;
constexpr std::string_view kGeneralLabel = "일  반"sv;
constexpr std::string_view kAuthorityLabel = "소  관"sv;
constexpr std::string_view kRevenueLabel = "수    입"sv;
constexpr std::string_view kCollectingOfficeLabel = "징수관서"sv;
constexpr std::string_view kReceiptDate = "2011년 03월 05일"sv;
constexpr std::string_view kEnforcementDate = "2011.03.05"sv;

// Page A, the driver's fine payment notice.
constexpr Field kPageA[] = {
    {72, 16, "범칙금납부 통고서(운전자)"sv},
    {280, 60, kNoticeNumber},
    {25, 100, kFirstDeadlineLabel},
    {160, 100, kFirstDeadline},
    {25, 144, kSecondDeadlineLabel},
    {160, 144, kSecondDeadline},
    {332, 100, kAmountLabel},
    {448, 100, kAmount},
    {332, 144, kSurchargeLabel},
    {448, 144, kSurchargeAmount},
    {128, 180, "도로교통법"sv},
    {128, 208, "제15조3항"sv},
    {416, 180, "속도위반"sv},
    {416, 208, "(20km/H이하)"sv},
    {312, 256, kOffenderName},
    {312, 312, kMaskedId},
    {312, 368, kLicenceNumber},
    {312, 427, kMobileNumber},
    {312, 488, kStreetAddress},
    {312, 544, "2011년 03월 01일 13:36"sv},
    {312, 600, kOffencePlace},
    {128, 664, kVehiclePlate},
    {472, 664, "승용"sv},
    {336, 784, kDriverName},
    {22, 832, "도로교통법 제 163조의 규정에 의하여 위와 같이 범칙금의"sv},
    {22, 864, "납부를 통고하오니 기한 내 납부하시기 바랍니다."sv},
    {16, 928, "2011"sv},
    {112, 928, "08"sv},
    {188, 928, "12"sv},
    {280, 928, kIssuingOffice},
    {424, 752, {}, Image::Signature},
    {496, 880, {}, Image::Seal},
};

// Page B, the fine receipt.
constexpr Field kPageB[] = {
    {160, 8, kReceiptTitle},
    {160, 44, "Traffic Citation Fine Notice"sv},
    {160, 92, kNoticeNumber},
    {27, 132, kGeneralLabel},
    {116, 132, kIssuingAgency},
    {116, 156, kAuthorityLabel},
    {224, 132, kRevenueLabel},
    {224, 156, kCollectingOfficeLabel},
    {344, 144, kCollectingStation},
    {160, 196, kReceiptDate},
    {448, 196, kReceiptNumber},
    {25, 240, kFirstDeadlineLabel},
    {160, 240, kFirstDeadline},
    {25, 284, kSecondDeadlineLabel},
    {160, 284, kSecondDeadline},
    {332, 240, kAmountLabel},
    {448, 240, kAmount},
    {332, 280, kSurchargeLabel},
    {448, 280, kSurchargeAmount},
    {116, 328, kDriverName},
    {376, 328, kMaskedId},
    {224, 368, kBankAccount},
    {272, 432, "11"sv},
    {316, 432, "08"sv},
    {360, 432, "05"sv},
    {64, 580, kBankShortName},
    {184, 580, kDistrict},
};

// Page C, the receipt copy: page B without the English line and the bank account, and the
// last five fields placed higher.
constexpr Field kPageC[] = {
    {160, 8, kReceiptTitle},
    {160, 92, kNoticeNumber},
    {27, 132, kGeneralLabel},
    {116, 132, kIssuingAgency},
    {116, 156, kAuthorityLabel},
    {224, 132, kRevenueLabel},
    {224, 156, kCollectingOfficeLabel},
    {344, 144, kCollectingStation},
    {160, 196, kReceiptDate},
    {448, 196, kReceiptNumber},
    {25, 240, kFirstDeadlineLabel},
    {160, 240, kFirstDeadline},
    {25, 284, kSecondDeadlineLabel},
    {160, 284, kSecondDeadline},
    {332, 240, kAmountLabel},
    {448, 240, kAmount},
    {332, 280, kSurchargeLabel},
    {448, 280, kSurchargeAmount},
    {116, 328, kDriverName},
    {376, 328, kMaskedId},
    {232, 400, "11"sv},
    {276, 400, "08"sv},
    {320, 400, "05"sv},
    {136, 540, kBankShortName},
    {256, 540, kDistrict},
};

// Page D, the drunk-driving enforcement result notice. "경과" is sent before the field above
// it, as the form has always done.
constexpr Field kPageD[] = {
    {107, 53, "음주운전단속결과통보"sv},
    {56, 152, kNoticeNumber},
    {208, 196, kEnforcementDate},
    {208, 244, kEnforcementPlace},
    {208, 292, "단속 음주"sv},
    {208, 340, "기기측정"sv},
    {208, 386, "혈중알콜농도 0.05%"sv},
    {272, 434, kEnforcementDate},
    {272, 530, "경과"sv},
    {272, 482, kDrinkingPlace},
    {272, 578, "미사용"sv},
    {272, 626, "헹굼"sv},
    {208, 674, kDriverName},
    {208, 722, kMobileNumber},
    {208, 770, kMaskedId},
    {208, 824, kStreetAddress},
    {208, 914, kVehiclePlate},
    {208, 962, kLicenceNumber},
    {264, 1130, kDriverName},
    {384, 1099, {}, Image::Signature},
};

constexpr uint8_t kDoubleHeight = 0x01;
constexpr uint8_t kDoubleWidthAndHeight = 0x11;

constexpr PageLayout kPages[] = {
    {1040, 0x00, kDoubleHeight, false, false, kPageA},
    {655, 0x01, kDoubleHeight, false, false, kPageB},
    {655, 0x02, kDoubleHeight, false, true, kPageC},
    {1535, 0x03, kDoubleWidthAndHeight, true, true, kPageD},
};

uint8_t Low(uint16_t value) { return static_cast<uint8_t>(value & 0xFF); }
uint8_t High(uint16_t value) { return static_cast<uint8_t>(value >> 8); }

ByteBlock Cp949(std::string_view utf8) {
  const std::string text = pb::ConvertCodePage(utf8, "CP949", "UTF-8", [](uint8_t) { return std::string("?"); });
  return ByteBlock(text.begin(), text.end());
}

// A text field is two sends: ESC O x y, then the text alone. An image field is the position
// command and then the image command, one byte per send.
void AddField(SendScript& script, const Field& field) {
  script.Send({0x1B, 0x4F, Low(field.x), High(field.x), Low(field.y), High(field.y)});
  if (field.image == Image::None) {
    script.Send(Cp949(field.text));
    return;
  }
  const ByteBlock file = field.image == Image::Signature ? CitationImages::SignatureFile() : CitationImages::SealFile();
  for (uint8_t byte : TrafficCitationForm::InlineImage(file)) script.Send({byte});
}

}  // namespace

ByteBlock TrafficCitationForm::InlineImage(const ByteBlock& pcxFile) {
  const uint8_t start[] = {0x1B, 0x66, 0xFF};
  ByteBlock command(std::size(start) + pcxFile.size());
  std::copy(pcxFile.begin(), pcxFile.end(), std::copy(std::begin(start), std::end(start), command.begin()));
  return command;
}

SendScript TrafficCitationForm::PageScript(Page page) {
  const PageLayout& layout = kPages[static_cast<int>(page)];
  SendScript script;
  script.Send({0x1B, 0x40});
  script.Send({0x1B, 0x4C});
  script.Send(
      {0x1B, 0x57, 0x00, 0x00, 0x00, 0x00, Low(kPageWidth), High(kPageWidth), Low(layout.height), High(layout.height)});
  script.Send({0x18});
  script.Send({0x1B, 0x66, layout.storedImage});
  script.Send({0x1B, 0x21, 0x01});
  script.Send({0x1D, 0x21, layout.titleSize});
  AddField(script, layout.fields.front());
  script.Send({0x1D, 0x21, 0x00});
  if (layout.plainModeAfterTitle) script.Send({0x1B, 0x21, 0x00});
  for (const Field& field : layout.fields.subspan(1)) AddField(script, field);
  script.Send({0x0C});
  if (layout.blackMarkAfterPage) script.Send({0x1B, 0x7A, 0x1B, 0x79});
  return script;
}

SendScript TrafficCitationForm::Script() {
  SendScript script;
  for (Page page : {Page::A, Page::B, Page::C, Page::D}) script.Append(PageScript(page));
  return script;
}
