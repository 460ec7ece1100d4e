#pragma once
// The daily reminders: their texts and time of day, scheduled when the SDK has started.
namespace content {

/// Creates the scheduler, kept for the whole run; call before the SDK starts.
void CreateNotifications();

}  // namespace content
