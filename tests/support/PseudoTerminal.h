#pragma once
// A pseudo-terminal standing in for a device: the program opens the slave's
// path as its device node; the test plays the device on the master side.
// Both ends are raw (no echo, no line editing, no newline translation).
#include <QByteArray>
#include <QString>

class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool IsOpen() const { return m_master >= 0; }
  QString SlavePath() const { return m_slavePath; }
  // Writes all bytes on the master side (the device sends them).
  bool Send(const QByteArray& bytes);
  // As Send, for more than the terminal buffers: waits while the buffer is
  // full (the program has not read yet), at most timeoutMs in all. False
  // when not everything was written in time.
  bool SendAll(const QByteArray& bytes, int timeoutMs);
  // Collects what the program wrote until count bytes arrived or timeoutMs passed.
  QByteArray Receive(int count, int timeoutMs);
  // Closes the master side: the slave hangs up, as a device whose cable is pulled.
  void CloseMaster();

 private:
  int m_master = -1;
  int m_slave = -1;  // kept open so the slave keeps its raw settings
  QString m_slavePath;
};
