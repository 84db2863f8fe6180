#pragma once
#include "Task.h"

namespace cw {
class Component;

/// A started task and its owner; waiting entries hold it weakly, so a task that died with its
/// owner is never resumed.
struct TaskRoot {
    Task task;
    Component* owner = nullptr;
    bool finished = false;
};

/// The task being run right now (main thread only).
TaskRoot* currentTaskRoot();
void setCurrentTaskRoot(TaskRoot* root);
}  // namespace cw
