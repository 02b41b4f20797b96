// Temporary state that comes back whatever happens: the guard keeps a
// variable's value, may set a new one for its lifetime, and puts the kept
// value back when it goes, also when an exception leaves the scope (a flag
// set around a call into code that may throw stays set otherwise).
//
//     const ScopedValue guard(engine.breakGuard, true);
#pragma once

#include <utility>

template <class T>
class ScopedValue {
public:
    // Keeps the value; the variable may change freely until the guard goes.
    explicit ScopedValue(T& variable) : m_variable(variable), m_kept(variable) {}
    // Keeps the value and sets value for the guard's lifetime.
    ScopedValue(T& variable, T value) : m_variable(variable), m_kept(std::move(variable)) {
        m_variable = std::move(value);
    }
    ~ScopedValue() { m_variable = std::move(m_kept); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_variable;
    T m_kept;
};
