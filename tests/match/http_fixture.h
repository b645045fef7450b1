// A one-file web server on 127.0.0.1: every GET is answered with the status
// and body the test set, then the connection closes.
#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

namespace lanyu::test {

class LocalHttpServer : public QTcpServer {
public:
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
                    s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n");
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
    int hits = 0;
    QByteArray lastPath;

private:
    QByteArray request_;
};

}  // namespace lanyu::test
