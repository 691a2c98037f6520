// Background tasks: long work cut into steps that run between messages.
#include "shell/util/idle_tasks.h"

#include "platform/windows/queue.h"

#include <deque>
#include <memory>
#include <utility>

using namespace platform;

namespace luma {
namespace {

struct IdleTask {
    TaskHandle* holder = nullptr; ///< Null once the task is removed.
    TaskStep step;
    WORD weight = kNormalTaskWeight;
    int credit = 0;
    bool running = false;
    bool waiting = false;
    bool counted = false; ///< In the average weight, which it joins after its first step.

    bool CanRun() const { return !running; }
};

/// Shared, so that a step may remove its own task.
using TaskPtr = std::shared_ptr<IdleTask>;
/// The front task has the next turn.
using Ring = std::deque<TaskPtr>;

struct IdleTaskTable {
    std::vector<TaskPtr> slots = std::vector<TaskPtr>(kIdleTaskCapacity);
    Ring all;
    Ring everyMessage;
    WORD averageWeight = 0;
};

IdleTaskTable gTable;

TaskPtr TaskOf(const TaskHandle& handle) {
    if (handle < 1 || handle > int(gTable.slots.size())) return nullptr;
    const TaskPtr& task = gTable.slots[handle - 1];
    return task && task->holder == &handle ? task : nullptr;
}

void RecomputeAverageWeight() {
    int sum = 0, count = 0;
    for (const TaskPtr& task : gTable.all) {
        task->credit = 0;
        sum += task->weight;
        ++count;
    }
    if (count > 0) gTable.averageWeight = WORD(sum / count);
}

/// Unlinks the task, frees its slot and clears its holder.
void RemoveIdleTask(TaskPtr task) {
    if (!task->holder) return;
    *std::exchange(task->holder, nullptr) = 0;
    std::ranges::replace(gTable.slots, task, nullptr);
    std::erase(gTable.all, task);
    std::erase(gTable.everyMessage, task);
    if (task->counted) RecomputeAverageWeight();
}

TaskPtr TakeTurn(Ring& ring) {
    ring.push_back(ring.front());
    ring.pop_front();
    return ring.back();
}

/// A step that throws stays marked as running, so that it is never tried again.
TaskResult CallStep(IdleTask& task) {
    task.running = true;
    // The step keeps its state from call to call, and may replace itself while it runs.
    TaskStep step = std::exchange(task.step, {});
    const TaskResult result = step();
    if (!task.step) task.step = std::move(step);
    task.running = false;
    return result;
}

void RunStep(const TaskPtr& task) {
    const TaskResult result = CallStep(*task);
    if (result == TaskResult::Done || !task->holder) return RemoveIdleTask(task);
    task->waiting = result == TaskResult::Waiting;
    if (!std::exchange(task->counted, true)) RecomputeAverageWeight();
    task->credit -= gTable.averageWeight - task->weight;
}

void WakeWaitingTasks() {
    for (const TaskPtr& task : gTable.all) task->waiting = false;
}

} // namespace

void CreateIdleTaskTable(int capacity) {
    RemoveAllIdleTasks();
    gTable = {};
    gTable.slots.resize(capacity);
}

void DestroyIdleTaskTable() {
    CreateIdleTaskTable(0);
}

bool AddIdleTask(TaskHandle& handle, TaskStep step, TaskPriority priority, WORD weight) {
    RemoveIdleTaskChecked(handle);
    const auto slot = std::ranges::find(gTable.slots, nullptr);
    if (slot == gTable.slots.end()) return false;
    *slot = std::make_shared<IdleTask>(IdleTask{.holder = &handle, .step = std::move(step), .weight = weight});
    handle = int(slot - gTable.slots.begin()) + 1;
    gTable.all.push_front(*slot);
    if (priority == TaskPriority::EveryMessage) gTable.everyMessage.push_front(*slot);
    return true;
}

bool RemoveIdleTaskChecked(TaskHandle& handle) {
    const TaskPtr task = TaskOf(handle);
    if (task) RemoveIdleTask(task);
    return task != nullptr;
}

void RemoveAllIdleTasks() {
    while (!gTable.all.empty()) RemoveIdleTask(gTable.all.front());
}

bool IsIdleTaskValid(const TaskHandle& handle) {
    return TaskOf(handle) != nullptr;
}

bool RunIdleStep() {
    bool anyHasWork = false;
    for (std::size_t left = gTable.all.size(); left > 0; --left) {
        const TaskPtr task = TakeTurn(gTable.all);
        if (!task->CanRun() || task->waiting) continue;
        anyHasWork = true;
        if (task->credit < 0) {
            task->credit += std::max<int>(task->weight, 1);
            continue;
        }
        RunStep(task);
        if (task->holder && task->credit > 0) { // A task above the average weight has earned the next turn too.
            std::rotate(gTable.all.begin(), std::ranges::find(gTable.all, task), gTable.all.end());
            task->credit -= task->weight;
        }
        break;
    }
    return anyHasWork;
}

void RunMessageListStep() {
    WakeWaitingTasks();
    for (std::size_t left = gTable.everyMessage.size(); left > 0; --left) {
        const TaskPtr task = TakeTurn(gTable.everyMessage);
        if (!task->CanRun()) continue;
        RunStep(task);
        // The message is still to be handled, and may be the one that the task waits for.
        task->waiting = false;
        return;
    }
}

bool GetMessageWithIdle(MSG& message, HWND window, UINT first, UINT last) {
    while (!PeekMessage(message, window, first, last, PM_NOREMOVE) && RunIdleStep()) {
    }
    const bool goOn = GetMessage(message, window, first, last);
    RunMessageListStep();
    return goOn;
}

void RunIdleOnEnterIdle() {
    WakeWaitingTasks();
    MSG waiting;
    while (RunIdleStep() && !PeekMessage(waiting, {}, 0, 0, PM_NOREMOVE)) {
    }
}

} // namespace luma
