// A second call stack on the same thread, so that a program's loops and a test can take turns.
#include "support/fiber.h"

// AddressSanitizer, when it is linked in, has to be told of each change of stack.
extern "C" [[gnu::weak]] void __sanitizer_start_switch_fiber(void** saved, const void* stack, std::size_t size);
extern "C" [[gnu::weak]] void __sanitizer_finish_switch_fiber(void* saved, const void** stack, std::size_t* size);

namespace test {
namespace {

constexpr std::size_t kStackSize = 16 << 20;

Fiber* gResumed = nullptr;

void Switch(ucontext_t& from, ucontext_t& to, const void* stack, std::size_t size) {
    void* saved = nullptr;
    if (__sanitizer_start_switch_fiber) __sanitizer_start_switch_fiber(&saved, stack, size);
    // Not swapcontext, which the sanitizer intercepts only to warn about it.
    volatile bool back = false;
    getcontext(&from);
    if (!back) {
        back = true;
        setcontext(&to);
    }
    if (__sanitizer_finish_switch_fiber) __sanitizer_finish_switch_fiber(saved, nullptr, nullptr);
}

} // namespace

Fiber::Fiber(std::function<void()> body) : m_body(std::move(body)), m_stack(new char[kStackSize]) {
    getcontext(&m_inside);
    m_inside.uc_stack.ss_sp = m_stack.get();
    m_inside.uc_stack.ss_size = kStackSize;
    makecontext(&m_inside, Enter, 0);
}

void Fiber::Enter() {
    Fiber& fiber = *gResumed;
    if (__sanitizer_finish_switch_fiber)
        __sanitizer_finish_switch_fiber(nullptr, &fiber.m_outerStack, &fiber.m_outerStackSize);
    fiber.m_body();
    fiber.m_finished = true;
    fiber.Pause();
}

void Fiber::Resume() {
    if (m_finished || m_running) return;
    gResumed = this;
    m_running = true;
    Switch(m_outside, m_inside, m_stack.get(), kStackSize);
    m_running = false;
}

void Fiber::Pause() {
    Switch(m_inside, m_outside, m_outerStack, m_outerStackSize);
}

} // namespace test
