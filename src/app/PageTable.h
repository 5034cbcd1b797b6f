#pragma once
// The pages the page host builds: one row a page, in page-number order.
// Adding a page adds its row here and touches nothing else in the dialog.
#include <memory>
#include <vector>

class CPropertyPage;
class ISendPath;

struct PageEntry {
  int number;  // 1..9: the page's number, its place among the tabs
  std::unique_ptr<CPropertyPage> (*make)(ISendPath& path);
};

// Every page, in page-number order.
const std::vector<PageEntry>& PageTable();
// The page the plain dialog shows as its only tab.
constexpr int kDefaultPageNumber = 6;
