/*
 * Turns the stop signals into a Qt signal: each arrival writes a byte that the socket notifier
 * reads back on the event loop's thread.
 */
#include "SignalWatcher.h"

#include <csignal>

#include <unistd.h>

namespace app {

SignalWatcher::SignalWatcher(QObject* parent)
    : QObject(parent)
    , signals_({SIGTERM, SIGINT, SIGHUP})
    , notifier_(signals_.notifyFd(), QSocketNotifier::Read)
{
    connect(&notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        if (::read(signals_.notifyFd(), &byte, 1) != 1)
            return;
        notifier_.setEnabled(false); // one byte, once
        emit received(signals_.received());
    });
}

} // namespace app
