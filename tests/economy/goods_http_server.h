// A small HTTP server on 127.0.0.1 for the picture downloads: each path has
// its scripted answer, and every request path is recorded.
#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <map>

namespace lanyu::test {

class GoodsHttpServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
    };

    // Listening on port 0 lets the system pick a free port; base() reads the chosen port back
    // through serverPort().
    GoodsHttpServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One newConnection signal can cover several waiting sockets, so the loop drains them
            // all.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { onRequest(s); });
                // Each socket deletes itself once its peer disconnects, and no pointer to it is
                // kept after the reply.
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/res/").arg(server_.serverPort()); }
    // A second call for the same path replaces the earlier answer. Keys are compared with the
    // request-line path, which for URLs built from base() starts with /res/.
    void answer(const QString& path, int status, const QByteArray& body) { answers_[path] = {status, body}; }
    std::vector<QString> requests;

private:
    // A request can arrive in pieces, so bytes are gathered per socket until the blank line that
    // ends the headers; any body is ignored.
    void onRequest(QTcpSocket* s) {
        buffer_[s] += s->readAll();
        if (!buffer_[s].contains("\r\n\r\n")) return;
        // The request line is split on spaces, so "GET /res/a.gif HTTP/1.1" gives three parts and
        // part 1 is the path.
        const QList<QByteArray> line = buffer_[s].left(buffer_[s].indexOf("\r\n")).split(' ');
        buffer_.erase(s);
        // A request line without a space yields an empty path, which is still recorded.
        const QString path = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
        requests.push_back(path);
        auto it = answers_.find(path);
        const Answer a = it != answers_.end() ? it->second : Answer{404, "not found"};
        // Any status other than 200 or 404 gets "Error", so 500 sends "HTTP/1.1 500 Error"; the
        // content type is image/gif whatever the body holds.
        const QByteArray reason = a.status == 200 ? "OK" : a.status == 404 ? "Not Found" : "Error";
        s->write("HTTP/1.1 " + QByteArray::number(a.status) + " " + reason + "\r\nContent-Type: image/gif\r\n" +
                 "Content-Length: " + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n");
        s->write(a.body);
        s->flush();
        // Every answer closes the connection, so each connection serves one request.
        s->disconnectFromHost();
    }

    QTcpServer server_;
    std::map<QString, Answer> answers_;
    std::map<QTcpSocket*, QByteArray> buffer_;
};

}  // namespace lanyu::test
