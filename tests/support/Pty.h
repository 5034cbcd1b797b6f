#pragma once
// A pseudo-terminal pair for serial tests: the program opens the slave path
// as its port; the test plays the printer on the master side.
#include <cstdint>
#include <string>
#include <vector>

class Pty {
 public:
  Pty();  // opens the pair; raw mode; the test keeps no slave descriptor open
  ~Pty();
  const std::string& SlavePath() const { return m_slavePath; }
  void Write(const std::vector<uint8_t>& bytes);
  // Reads until count bytes arrived or timeoutMs passed; returns what arrived.
  std::vector<uint8_t> Read(size_t count, int timeoutMs);
  // Everything that arrives within quietMs of silence (bounded by timeoutMs).
  std::vector<uint8_t> Drain(int quietMs, int timeoutMs);
  void CloseMaster();  // the far end goes away

 private:
  int m_master = -1;
  std::string m_slavePath;
};
