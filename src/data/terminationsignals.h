#pragma once

#include <QObject>

#include <csignal>
#include <thread>

class QSocketNotifier;

namespace kovra::data {

// The requests to end the program that come as signals: SIGTERM (logout, `kill`), SIGINT
// (Ctrl+C) and SIGHUP (the terminal or session going away). Left to themselves, SIGTERM and
// SIGINT are caught by the Firebird client, which cuts every connection and leaves the program
// running on dead ones, and SIGHUP ends the program on the spot, dropping pending work.
//
// While an object of this class lives, the signals are taken from both: the client library is
// told to refuse its own shutdown on a signal, and each signal is passed, through a pipe the
// signal handler writes into, to the event loop, where `received` is emitted. A program without
// an event loop asks `caught()` at the points where it can stop cleanly. One object per process,
// made before the first database is opened.
//
// The handler never runs on the thread that made the object, nor on the threads started from it
// afterwards (the embedded engine's among them): that thread blocks the signals and a thread of
// this class, started with them unblocked, takes them. A signal handled on the main thread of a
// program with a company store open left the engine looping for ever in the next detach. Child
// processes inherit the blocked signals; start them inside a ChildProcessScope.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // The last signal caught; 0 when none was.
    static int caught();

    // Unblocks the signals on the calling thread for its lifetime, so that a process started
    // meanwhile can be ended by them.
    class ChildProcessScope
    {
    public:
        ChildProcessScope();
        ~ChildProcessScope();
        ChildProcessScope(const ChildProcessScope &) = delete;
        ChildProcessScope &operator=(const ChildProcessScope &) = delete;

    private:
        sigset_t m_previous;
    };

signals:
    // In the event loop, once per signal caught.
    void received(int signal);

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
    sigset_t m_previousMask;
    std::thread m_receiver;
    int m_stopReceiver[2] = {-1, -1};
};

} // namespace kovra::data
