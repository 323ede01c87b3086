// The reference for start-up and memory: the smallest Qt Widgets program with
// a window, which ends after its first painted frame.
//
//   qx_bench_minimal     prints "painted_ns", "peak_kib" and ends
#include <QApplication>
#include <QWidget>
#include <cstdio>

#include "tools/bench/first_paint.h"
#include "tools/bench/measure.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.resize(405, 408);  // the size of the intro window
    qx::bench::FirstPaint painted([] {
        std::printf("painted_ns %lld\npeak_kib %lld\n", static_cast<long long>(qx::bench::monotonicNs()),
                    static_cast<long long>(qx::bench::peakResidentKiB()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    window.show();
    return QApplication::exec();
}
