// Background tasks: long work cut into steps that run between messages.
#pragma once

#include "platform/base/types.h"

#include <functional>

namespace luma {

using platform::HWND, platform::MSG, platform::UINT, platform::WORD;

/// The owner's variable: nonzero while its task lives. It must stay where it is until then, or be removed first.
using TaskHandle = int;

enum class TaskResult {
    Done,
    More,    ///< Run the next step as soon as possible.
    Waiting, ///< There was nothing to do yet; ask again after the next message.
};

/// One step of a task. The task's data is whatever the function holds.
using TaskStep = std::function<TaskResult()>;

enum class TaskPriority {
    EveryMessage, ///< Also advances once for each message fetched.
    IdleOnly,
};

inline constexpr WORD kNormalTaskWeight = 0x8000;
inline constexpr int kIdleTaskCapacity = 32;

void CreateIdleTaskTable(int capacity = kIdleTaskCapacity);
void DestroyIdleTaskTable();

/// False when the table is full. The new task is the first to run.
bool AddIdleTask(TaskHandle& handle, TaskStep step, TaskPriority priority, WORD weight = kNormalTaskWeight);
/// False for a handle without a task.
bool RemoveIdleTaskChecked(TaskHandle& handle);
void RemoveAllIdleTasks();
bool IsIdleTaskValid(const TaskHandle& handle);

/// False when no task has anything to do.
bool RunIdleStep();
void RunMessageListStep();

/// GetMessage that keeps the tasks running.
bool GetMessageWithIdle(MSG& message, HWND window = {}, UINT first = 0, UINT last = 0);
/// For WM_ENTERIDLE: runs steps until a message waits or no task has anything to do.
void RunIdleOnEnterIdle();

} // namespace luma
