/*
 * Takes SIGTERM, SIGINT and SIGHUP for the program. The constructor tells the client library to
 * ask before a signal shutdown, installs one handler for all three, opens a non-blocking pipe read
 * by a QSocketNotifier, and blocks the signals on the calling thread before starting a receiver
 * thread that unblocks them, so the handler runs on that thread. The handler stores the signal in
 * lastCaught and writes it as one byte into the pipe, and readPipe turns each byte into a received
 * emission. The destructor undoes these steps in reverse order.
 */
#include "data/terminationsignals.h"

#include <QSocketNotifier>

#include <ibase.h>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>

namespace kovra::data {

namespace {

const int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler and read by caught(); it is never reset, so it keeps the latest signal.
volatile std::sig_atomic_t lastCaught = 0;
// At file level because the handler cannot reach the object; -1 means no pipe, and the handler
// then skips the write.
int pipeEnds[2] = {-1, -1};

// Only async-signal-safe calls here.
extern "C" void onSignal(int signal)
{
    // write may change errno under whatever code the signal interrupted, so it is put back before
    // returning.
    const int savedErrno = errno;
    lastCaught = signal;
    // Each handled signal number fits in one byte; readPipe turns it back with int().
    const char byte = char(signal);
    // A full pipe already holds a request to end; nothing is lost by dropping this one.
    if (pipeEnds[1] >= 0 && ::write(pipeEnds[1], &byte, 1) < 0)
        lastCaught = signal;
    errno = savedErrno;
}

// The client library asks before it shuts down on a signal; the answer is no, the program ends
// itself.
int refuseSignalShutdown(const int reason, const int, void *)
{
    return reason == fb_shutrsn_signal ? 1 : 0;
}

// The constructor, the receiver thread and ChildProcessScope all use this one set, so blocking and
// unblocking cover the same signals.
sigset_t handledSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : handledSignals)
        sigaddset(&set, signal);
    return set;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    ISC_STATUS_ARRAY status;
    fb_shutdown_callback(status, refuseSignalShutdown, fb_shut_confirmation, nullptr);

    // Non-blocking, so the handler never waits on a full pipe and readPipe's loop ends once the
    // pipe is drained. If the pipe cannot be made, no notifier exists and only caught() reports
    // signals.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    }
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : handledSignals)
        sigaction(signal, &action, nullptr);

    const sigset_t set = handledSet();
    // The mask is saved before it is changed so the destructor can restore it.
    pthread_sigmask(SIG_BLOCK, nullptr, &m_previousMask);
    // The signals are blocked before the thread starts, so threads the caller starts later also
    // block them, and only the receiver unblocks them for itself. Without the stop pipe there is
    // no receiver, and the calling thread keeps them unblocked.
    if (::pipe2(m_stopReceiver, O_CLOEXEC) == 0) {
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        const int stop = m_stopReceiver[0];
        m_receiver = std::thread([set, stop] {
            pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
            // The handler runs here, between the reads; the read ends when the object goes.
            char byte;
            while (::read(stop, &byte, 1) < 0 && errno == EINTR) {
            }
        });
    }
}

TerminationSignals::~TerminationSignals()
{
    // The default actions come back first, so no handler writes into a pipe that is about to be
    // closed.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal : handledSignals)
        sigaction(signal, &action, nullptr);
    if (m_receiver.joinable()) {
        const char byte = 0;
        while (::write(m_stopReceiver[1], &byte, 1) < 0 && errno == EINTR) {
        }
        m_receiver.join();
    }
    for (int &end : m_stopReceiver) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
    pthread_sigmask(SIG_SETMASK, &m_previousMask, nullptr);
    // The notifier goes before its descriptor is closed.
    delete m_notifier;
    for (int &end : pipeEnds) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

int TerminationSignals::caught()
{
    return lastCaught;
}

TerminationSignals::ChildProcessScope::ChildProcessScope()
{
    const sigset_t set = handledSet();
    pthread_sigmask(SIG_UNBLOCK, &set, &m_previous);
}

TerminationSignals::ChildProcessScope::~ChildProcessScope()
{
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

void TerminationSignals::readPipe()
{
    char bytes[16];
    ssize_t count;
    // One activation may stand for several signals, so all pending bytes are read, and each byte
    // gives one emission.
    while ((count = ::read(pipeEnds[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            emit received(int(bytes[i]));
    }
}

} // namespace kovra::data
