// Run-time faults. Whatever comes from a frame, a file or the network is
// reached only through checked access; a bad index or number throws
// RuntimeFault, and the guard of the handler that was running decides what
// happens next (end the client through the lobby, or go on with the next step).
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace lanyu {

class RuntimeFault : public std::runtime_error {
public:
    explicit RuntimeFault(const std::string& what) : std::runtime_error(what) {}
};

[[noreturn]] inline void fault(const std::string& what) { throw RuntimeFault(what); }

// Index check against [lo, hi].
inline long long checkIndex(long long i, long long lo, long long hi, const char* what = "index") {
    if (i < lo || i > hi) fault(std::string(what) + " out of range: " + std::to_string(i));
    return i;
}

// Checked element access for any random-access container.
template <class C>
auto at(C& c, long long i) -> decltype(c[0])& {
    if (i < 0 || static_cast<size_t>(i) >= std::size(c))
        fault("index out of range: " + std::to_string(i));
    return c[static_cast<size_t>(i)];
}

// A fixed array with its own bounds (Lo to Hi, both inclusive) whose element access is checked.
template <class T, long long Lo, long long Hi>
struct BoundedArray {
    static_assert(Hi >= Lo);
    std::array<T, static_cast<size_t>(Hi - Lo + 1)> items{};

    T& operator()(long long i) { return items[static_cast<size_t>(checkIndex(i, Lo, Hi) - Lo)]; }
    const T& operator()(long long i) const { return items[static_cast<size_t>(checkIndex(i, Lo, Hi) - Lo)]; }
    T& operator[](long long i) { return (*this)(i); }
    const T& operator[](long long i) const { return (*this)(i); }
    static constexpr long long lbound() { return Lo; }
    static constexpr long long ubound() { return Hi; }
    static constexpr size_t size() { return static_cast<size_t>(Hi - Lo + 1); }
    void fill(const T& v) { items.fill(v); }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
};

}  // namespace lanyu
