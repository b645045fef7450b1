// A one-file web server on 127.0.0.1: every GET is answered with the status
// and body the test set, then the connection closes; or, as a server that
// hangs, not at all or only half way, and the connection stays open.
#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

namespace lanyu::test {

class LocalHttpServer : public QTcpServer {
public:
    // Whole: the answer, then the connection closes. Silent: nothing.
    // HalfWay: the head (with the whole body's length) and half the body.
    enum class Answer { Whole, Silent, HalfWay };

    LocalHttpServer() {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    request_ += s->readAll();
                    if (!request_.contains("\r\n\r\n")) return;
                    ++hits;
                    lastPath = request_.split(' ').value(1);
                    request_.clear();
                    if (answer == Answer::Silent) return;
                    s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n");
                    if (answer == Answer::HalfWay) {
                        s->write(body.left(body.size() / 2));
                        return;
                    }
                    s->write(body);
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

    int status = 200;
    QByteArray body;
    Answer answer = Answer::Whole;
    int hits = 0;
    QByteArray lastPath;

private:
    QByteArray request_;
};

}  // namespace lanyu::test
