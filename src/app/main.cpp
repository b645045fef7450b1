#include <QApplication>

#include "transport/client.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("lanyu-mahjong");
    auto client = lanyu::Client::forProgram();
    return 0;
}
