#pragma once

#include "link/socketcontrol.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

#include <memory>

// Two socket controls linked over 127.0.0.1 the way the program links them:
// the host listens on a port the system picks and, in its ConnectionRequest
// handler, closes its listener and accepts; the client connects.
//
//     LoopbackPair pair;
//     QVERIFY(pair.open());
struct LoopbackPair
{
    SocketControl host;
    SocketControl client;

    bool open(int timeoutMs = 5000) { return link(host, client, timeoutMs); }

    // Links two existing controls; true once both are connected (state 7).
    static bool link(SocketControl &host, SocketControl &client, int timeoutMs = 5000)
    {
        if (!listenAndAcceptOnce(host))
            return false;
        client.setRemoteHost(QStringLiteral("127.0.0.1"));
        client.setRemotePort(host.LocalPort());
        client.Connect();
        return QTest::qWaitFor([&] { return host.State() == 7 && client.State() == 7; }, timeoutMs);
    }

    // Links a control to a bare socket, for tests that play a peer sending
    // arbitrary bytes.
    static bool linkRaw(SocketControl &host, QTcpSocket &peer, int timeoutMs = 5000)
    {
        if (!listenAndAcceptOnce(host))
            return false;
        peer.connectToHost(QHostAddress::LocalHost, host.LocalPort());
        return QTest::qWaitFor(
            [&] { return host.State() == 7 && peer.state() == QAbstractSocket::ConnectedState; },
            timeoutMs);
    }

    // Reads what arrives at a control until it holds at least `length`
    // characters or the time is up.
    static QString receive(SocketControl &control, qsizetype length, int timeoutMs = 5000)
    {
        QString text = control.GetData();
        (void)QTest::qWaitFor(
            [&] {
                text += control.GetData();
                return text.size() >= length;
            },
            timeoutMs);
        return text;
    }

private:
    static bool listenAndAcceptOnce(SocketControl &host)
    {
        host.setLocalPort(0);
        host.Listen();
        if (host.State() != 2)
            return false;
        auto done = std::make_shared<bool>(false);
        QObject::connect(&host, &SocketControl::ConnectionRequest, &host,
                         [&host, done](int requestId) {
                             if (*done)
                                 return;
                             *done = true;
                             host.Close();
                             host.Accept(requestId);
                         });
        return true;
    }
};
