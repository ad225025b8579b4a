#pragma once

namespace kovra::widgets {

// Ends the program on a request from outside (a termination signal) the way a user would, from
// the event loop: an open menu and the modal windows first, innermost first, each as by its close
// box or Escape (a question is so answered "No"); then, once the commands that opened them have
// returned, every window by its close box, the main window committing what is pending.
//
// Each step runs as a queued call, so that the event loops of the windows closed have ended
// before the next step; a nested event loop that does not end is waited for a bounded number of
// steps.
class ProgramEnd
{
public:
    static void request();

private:
    static void step(int stepsLeft);
};

} // namespace kovra::widgets
