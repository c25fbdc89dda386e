#pragma once
// Every user command runs inside RunCommand: an error it raises ends the
// command and reaches the user as an error box; nothing crosses the event loop.

#include <functional>

// Runs `command`; shows the message of any error it raises. Returns true when
// the command ran to its end.
bool RunCommand(const std::function<void()> &command);

// Shows the hourglass for its lifetime and puts the previous cursor back on
// every path.
class THourglass {
public:
    THourglass();
    ~THourglass();
    THourglass(const THourglass &) = delete;
    THourglass &operator=(const THourglass &) = delete;
};
