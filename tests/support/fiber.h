// A second call stack on the same thread, so that a program's loops and a test can take turns.
#pragma once

#include <functional>
#include <memory>
#include <ucontext.h>

namespace test {

class Fiber {
public:
    explicit Fiber(std::function<void()> body);

    /// Runs the body until it calls Pause or returns.
    void Resume();
    /// Called by the body: goes back to whoever called Resume.
    void Pause();
    bool IsRunning() const { return m_running; }
    bool IsFinished() const { return m_finished; }

private:
    static void Enter();

    std::function<void()> m_body;
    std::unique_ptr<char[]> m_stack;
    ucontext_t m_inside{};
    ucontext_t m_outside{};
    const void* m_outerStack = nullptr;
    std::size_t m_outerStackSize = 0;
    bool m_running = false;
    bool m_finished = false;
};

} // namespace test
