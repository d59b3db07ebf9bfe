#include <QGuiApplication>
#include <QQuickView>

#include <cstdio>

// The baseline of the cold-start benchmark: a bare Qt Quick window that loads
// one Rectangle, reports its first frame and closes, as quorvel_app does
// under QUORVEL_EXIT_AFTER_FIRST_FRAME.
int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QQuickView view;
    view.setGeometry(10, 10, 1280, 720);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/bare_quick_window.qml")));
    if (view.status() == QQuickView::Error)
        return 1;
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [&view] {
            std::printf("first frame\n");
            std::fflush(stdout);
            view.close();
        },
        Qt::SingleShotConnection);
    view.show();
    return QGuiApplication::exec();
}
