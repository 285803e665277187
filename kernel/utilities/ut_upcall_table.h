// The holder of a lower subsystem's table of calls up (a record of function
// pointers that the shell fills): the table is used in place through an
// atomic pointer, so it may be set again while tasks read it, and an unset
// or cleared holder gives a table with every slot empty.
//
//   constinit UtUpcallTable<ChaUpcalls> gUpcalls;   // ready before any program code runs
//   gUpcalls.Set(&kTable);                     // nullptr: every slot empty
//   return ut_CallSlot(cha_GetUpcalls()->showAlarm, QMX_SUCCESS, id);
//
// A slot is called through ut_CallSlot, which gives the empty slot's answer
// (written once, where the slot is called) when the slot is empty.
#pragma once

#include <atomic>
#include <type_traits>
#include <utility>

template <typename Table>
class UtUpcallTable {
 public:
  void Set(const Table *table) { table_.store(table != nullptr ? table : &kEmpty); }
  // Never null.
  const Table *Get() const { return table_.load(); }

 private:
  static constexpr Table kEmpty{};
  std::atomic<const Table *> table_{&kEmpty};
};

// The slot's call with the arguments, or `empty` when the slot is empty.
template <typename R, typename... Args, typename... Given>
R ut_CallSlot(R (*slot)(Args...), std::type_identity_t<R> empty, Given &&...args)
{
  return slot != nullptr ? slot(std::forward<Given>(args)...) : empty;
}

// A slot that returns nothing: nothing done when it is empty.
template <typename... Args, typename... Given>
void ut_CallSlot(void (*slot)(Args...), Given &&...args)
{
  if (slot != nullptr) slot(std::forward<Given>(args)...);
}
