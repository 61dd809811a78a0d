#pragma once

// The signals that ask the desktop program to end (SIGTERM from a session that logs out or a
// kill, SIGINT from Ctrl-C in its terminal, SIGHUP when that terminal goes), brought into the
// event loop: the handler only writes a byte to a pipe, which a socket notifier watches.

#include "base/StopSignals.h"

#include <QObject>
#include <QSocketNotifier>

namespace app {

class SignalWatcher : public QObject {
    Q_OBJECT

public:
    explicit SignalWatcher(QObject* parent = nullptr);

signals:
    // The first of the signals has come, with its number; a second one ends the program at
    // once (base::StopSignals) without reaching the event loop.
    void received(int signal);

private:
    base::StopSignals signals_;
    QSocketNotifier notifier_;
};

} // namespace app
