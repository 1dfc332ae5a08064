// Chat latency between two linked main windows of one process: the time from
// the Send click on one window to the line showing in the other's viewer.
//
//   chatlatency [ROUNDS]
//
// Each round links a fresh pair and sends 50 lines each way, one at a time,
// 20 ms apart; prints each round's median and maximum and those of all lines.
#include "linkedpair.h"

#include "base/ui/linebox.h"
#include "link/ui/chatbox.h"
#include "link/ui/chatentry.h"
#include "window/ui/messageviewer.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int linesEachWay = 50;

// Sends one line from `from` and returns how long it took to show at `to`.
std::optional<double> oneLine(Main &from, Main &to, const QString &text)
{
    QPlainTextEdit *buffer = to.viewer()->txtChatBuffer();
    const QString expected = QStringLiteral("Message: ") + text;
    std::optional<Clock::time_point> shown;
    // the moment the viewer takes the line, not when the wait below notices it
    const auto watch = QObject::connect(buffer, &QPlainTextEdit::textChanged, buffer, [&] {
        if (!shown && buffer->document()->lastBlock().text() == expected)
            shown = Clock::now();
    });
    ChatBox *box = from.linkArea()->chatBox();
    box->txtSend()->setPlainText(text);
    const Clock::time_point clicked = Clock::now();
    box->cmdSend()->click();
    const bool arrived = waitFor([&] { return shown.has_value(); }, 2000);
    QObject::disconnect(watch);
    if (!arrived)
        return std::nullopt;
    return std::chrono::duration<double, std::milli>(*shown - clicked).count();
}

struct Summary {
    double median;
    double max;
};

Summary summarise(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.back()};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    std::vector<double> all;
    for (int round = 1; round <= rounds; ++round) {
        LinkedPair pair(true);
        if (!pair.open()) {
            std::fprintf(stderr, "the two windows did not link\n");
            return 1;
        }
        std::vector<double> latencies;
        for (int i = 0; i < 2 * linesEachWay; ++i) {
            const bool fromHost = i < linesEachWay;
            Main &from = fromHost ? *pair.host : *pair.guest;
            Main &to = fromHost ? *pair.guest : *pair.host;
            const auto ms = oneLine(from, to, QStringLiteral("line %1 of round %2").arg(i + 1).arg(round));
            if (!ms) {
                std::fprintf(stderr, "line %d did not arrive\n", i + 1);
                return 1;
            }
            latencies.push_back(*ms);
            settle(20);
        }
        const Summary s = summarise(latencies);
        std::printf("round %d: %d lines, median %.3f ms, max %.3f ms\n", round, int(latencies.size()), s.median,
                    s.max);
        all.insert(all.end(), latencies.begin(), latencies.end());
    }
    const Summary s = summarise(all);
    std::printf("chat latency: %d lines, median %.3f ms, max %.3f ms\n", int(all.size()), s.median, s.max);
    return 0;
}
