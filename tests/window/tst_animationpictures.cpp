/*
 * Checks the burst and elk frames by measuring their pixels rather than comparing them with stored
 * pictures. Three helpers reduce a frame to its drawn rectangle, its summed alpha and whether its
 * corners are transparent, and the tests follow these measures along the sequence. Frames are
 * numbered from 1, and a number outside the range gives a null image.
 */
#include "assets/elkpictures.h"
#include "assets/fireworkpictures.h"

#include <QImage>
#include <QTest>

namespace {
// the smallest rectangle holding every pixel more opaque than the threshold
QRect drawnPart(const QImage &image, int threshold = 0)
{
    // A null QRect united with another gives that other one, so the first hit starts the
    // rectangle. An image without a hit returns it null, with width 0.
    QRect part;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > threshold)
                part |= QRect(x, y, 1, 1);
        }
    }
    return part;
}

qint64 totalAlpha(const QImage &image)
{
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y));
    }
    return sum;
}

bool cornersClear(const QImage &image)
{
    // The image must not be empty, as its far corner would then lie at -1; both callers compare
    // the size first.
    const int right = image.width() - 1, bottom = image.height() - 1;
    return qAlpha(image.pixel(0, 0)) == 0 && qAlpha(image.pixel(right, 0)) == 0
           && qAlpha(image.pixel(0, bottom)) == 0 && qAlpha(image.pixel(right, bottom)) == 0;
}
} // namespace

// The burst and elk frames drawn in code: their sizes, their transparent
// backgrounds and the motion from frame to frame.
class TestAnimationPictures : public QObject
{
    Q_OBJECT

private slots:
    void burstFramesHaveTheirSize();
    void burstStartsAsASmallOrangeBall();
    void burstGrowsThenFadesToNothing();
    void elkFramesHaveTheirSizeAndMove();
    void framesAreDrawnOnce();
};

void TestAnimationPictures::burstFramesHaveTheirSize()
{
    for (int n = 1; n <= FireworkPictures::frameCount; ++n) {
        const QImage &frame = FireworkPictures::frameImage(n);
        QCOMPARE(frame.size(), QSize(100, 100));
        QVERIFY(frame.hasAlphaChannel());
        QVERIFY2(cornersClear(frame), qPrintable(QString::number(n)));
        QCOMPARE(FireworkPictures::frame(n).size(), QSize(100, 100));
    }
    QVERIFY(FireworkPictures::frameImage(0).isNull());
    QVERIFY(FireworkPictures::frameImage(20).isNull());
}

void TestAnimationPictures::burstStartsAsASmallOrangeBall()
{
    const QImage &ball = FireworkPictures::frameImage(1);
    const QRect drawn = drawnPart(ball);
    QVERIFY(drawn.width() <= 25 && drawn.height() <= 25);
    QVERIFY(drawn.contains(QPoint(50, 50)));
    const QColor middle = ball.pixelColor(50, 50);
    QCOMPARE(middle.alpha(), 255);
    QVERIFY(middle.red() > 200 && middle.green() > 80 && middle.green() < 200 && middle.blue() < 90);
}

void TestAnimationPictures::burstGrowsThenFadesToNothing()
{
    // the ring of bright sparks, leaving out the faint glow of the flash
    int lastWidth = drawnPart(FireworkPictures::frameImage(1), 100).width();
    // Growth is measured by width up to frame 10, fading by summed alpha from there on, and each
    // step must be a real change. Frame 18 must still show something; frame 19 is empty.
    for (int n = 2; n <= 10; ++n) {
        const int width = drawnPart(FireworkPictures::frameImage(n), 100).width();
        QVERIFY2(width > lastWidth, qPrintable(QString::number(n)));
        lastWidth = width;
    }
    QVERIFY(lastWidth >= 60);
    qint64 lastAlpha = totalAlpha(FireworkPictures::frameImage(10));
    for (int n = 11; n <= 18; ++n) {
        const qint64 alpha = totalAlpha(FireworkPictures::frameImage(n));
        QVERIFY2(alpha < lastAlpha, qPrintable(QString::number(n)));
        QVERIFY(alpha > 0);
        lastAlpha = alpha;
    }
    QCOMPARE(totalAlpha(FireworkPictures::frameImage(19)), 0);
}

void TestAnimationPictures::elkFramesHaveTheirSizeAndMove()
{
    for (int n = 1; n <= ElkPictures::frameCount; ++n) {
        const QImage &frame = ElkPictures::frameImage(n);
        QCOMPARE(frame.size(), QSize(64, 88));
        QVERIFY(cornersClear(frame));
        const QRect drawn = drawnPart(frame);
        QVERIFY(drawn.height() >= 70 && drawn.width() >= 50);
        // With ten frames, n = 3 is compared with 4 and n = 10 with 10 % 10 + 1 = 1, so the step
        // that closes the loop has to change the picture too.
        const QImage &next = ElkPictures::frameImage(n % ElkPictures::frameCount + 1);
        QVERIFY2(frame != next, qPrintable(QString::number(n)));
    }
    QVERIFY(ElkPictures::frameImage(0).isNull());
    QVERIFY(ElkPictures::frameImage(11).isNull());
}

void TestAnimationPictures::framesAreDrawnOnce()
{
    // The same address means the reference points at a kept image; an equal cacheKey() means its
    // pixels were not drawn afresh in between.
    QCOMPARE(&FireworkPictures::frameImage(5), &FireworkPictures::frameImage(5));
    QCOMPARE(FireworkPictures::frameImage(5).cacheKey(), FireworkPictures::frameImage(5).cacheKey());
    QCOMPARE(ElkPictures::frameImage(3).cacheKey(), ElkPictures::frameImage(3).cacheKey());
}

QTEST_MAIN(TestAnimationPictures)
#include "tst_animationpictures.moc"
