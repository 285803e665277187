// The holder of a lower subsystem's table of calls up (a record of function
// pointers that the shell fills): the table is used in place through an
// atomic pointer, so it may be set again while tasks read it, and an unset
// or cleared holder gives a table with every slot empty.
//
//   constinit UtHostTable<ChaHost> gHost;   // ready before any program code runs
//   gHost.Set(&kTable);                     // nullptr: every slot empty
//   if (gHost.Get()->showAlarm) ...
#pragma once

#include <atomic>

template <typename Table>
class UtHostTable {
 public:
  void Set(const Table *table) { table_.store(table != nullptr ? table : &kEmpty); }
  // Never null.
  const Table *Get() const { return table_.load(); }

 private:
  static constexpr Table kEmpty{};
  std::atomic<const Table *> table_{&kEmpty};
};
