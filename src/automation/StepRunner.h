#pragma once
// Runs command-line steps on the dialog as a user would: only controls that
// are shown and enabled can be clicked, selected, checked or typed into.
#include <QString>

#include "automation/CommandLine.h"

class CQD47_TESTDlg;
class CWnd;
class QWidget;

class StepRunner {
 public:
  explicit StepRunner(CQD47_TESTDlg& dlg) : m_dlg(dlg) {}
  // Runs one step; returns an empty string, or a one-line reason when the
  // step cannot run.
  QString Run(const Step& step);

 private:
  struct Target {
    CWnd* wnd = nullptr;
    QWidget* widget = nullptr;
    int id = 0;
  };
  CWnd* ActivePage() const;
  QString Find(const QString& idText, Target& target) const;
  // Find, then refuse a control a user could not use (hidden or disabled).
  QString FindUsable(const QString& idText, Target& target) const;
  QString Open();
  QString Click(const QString& idText);
  QString Key(const QString& keyName);
  QString Select(const QString& idText, const QString& indexText);
  QString Check(const QString& idText, bool check);
  QString Text(const QString& idText, const QString& text);
  QString Page(const QString& numberText);
  QString Wait(const QString& msText);
  QString Dump();
  QString Screenshot(const QString& file);

  // Longer than the socket's own connect timeout, so the result always arrives.
  static constexpr int kOpenResultWaitMs = 7000;

  CQD47_TESTDlg& m_dlg;
};
