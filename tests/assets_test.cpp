// The built-in pictures and sounds: their file layout against the catalogue of
// the game's resources, the pictures that must differ, the sounds' quality;
// the desktop icons; and that the generator still makes exactly the files
// that are committed.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "assets/generator/straight_alpha.h"
#include "assets/names.h"
#include "platform/qt/liberation_sans.h"

namespace {

using namespace qx::assets;

enum class Kind { Bitmap24, Bitmap8, Icon32, Icon32And16, Pointer };

struct Picture {
    const char* name;
    Kind kind;
    int width;
    int height;
    qsizetype bytes;
};

// One row per picture: a picture that several controls show is one row.
const Picture kPictures[] = {
    {kIntroBackground, Kind::Bitmap24, 480, 288, 414774},
    {kIntroStart, Kind::Bitmap24, 73, 37, 8194},
    {kIntroRight[0], Kind::Bitmap8, 129, 123, 17314},
    {kIntroRight[1], Kind::Bitmap8, 129, 123, 17314},
    {kIntroRight[2], Kind::Bitmap8, 129, 123, 17314},
    {kIntroLeft[0], Kind::Bitmap8, 129, 123, 17314},
    {kIntroLeft[1], Kind::Bitmap8, 129, 123, 17314},
    {kIntroLeft[2], Kind::Bitmap8, 129, 123, 17314},
    {kHeader, Kind::Bitmap24, 245, 80, 58934},
    {kBanner, Kind::Bitmap24, 668, 82, 164382},
    {kInfoIcon, Kind::Icon32And16, 32, 32, 1078},
    {kInfoPicture, Kind::Bitmap24, 100, 90, 27054},
    {kRulesIcon, Kind::Icon32And16, 32, 32, 1078},
    {kGameIcon, Kind::Icon32, 32, 32, 766},
    {kGameStart, Kind::Bitmap24, 185, 119, 66218},
    {kRulesSmall, Kind::Icon32And16, 32, 32, 1078},
    {kPanelHeading, Kind::Bitmap24, 196, 123, 72378},
    {kPanelClose, Kind::Bitmap24, 76, 37, 8490},
    {kWinBanner, Kind::Bitmap24, 427, 123, 157986},
    {kWinTrophy, Kind::Bitmap24, 435, 231, 302202},
    {kWinAnimation[0], Kind::Bitmap8, 132, 150, 20878},
    {kWinAnimation[1], Kind::Bitmap8, 132, 150, 20878},
    {kWinAnimation[2], Kind::Bitmap8, 132, 150, 20878},
    {kWinAnimation[3], Kind::Bitmap8, 132, 150, 20878},
    {kLost, Kind::Bitmap24, 149, 273, 122358},
    {kKicker, Kind::Bitmap24, 205, 203, 125102},
    {kCartoon, Kind::Bitmap24, 218, 204, 133878},
    {kCartoonSmall[0], Kind::Bitmap24, 32, 32, 3126},
    {kCartoonSmall[1], Kind::Bitmap24, 32, 32, 3126},
    {kCartoonSmall[2], Kind::Bitmap24, 32, 32, 3126},
    {kCartoonSmall[3], Kind::Bitmap24, 32, 32, 3126},
    {kCartoonFrame, Kind::Bitmap24, 32, 32, 3126},
    {kCheatsKeyboard, Kind::Bitmap24, 555, 510, 850734},
    {kCheatsHeading, Kind::Bitmap24, 142, 63, 27018},
    {kPointer, Kind::Pointer, 32, 32, 766},
};

struct Wave {
    const char* name;
    std::uint32_t rate;
    std::uint32_t samples;
    qsizetype bytes;
    double seconds;
};

const Wave kWaves[] = {
    {kIntroSound, 22050, 176416, 176472, 8.0},
    {kWinSound, 22255, 89392, 89448, 4.0},
};

// Test names and messages show the file, not the row's bytes.
void PrintTo(const Picture& p, std::ostream* os) { *os << p.name; }
void PrintTo(const Wave& w, std::ostream* os) { *os << w.name; }

std::set<std::string> allNames() {
    std::set<std::string> names;
    for (const Picture& p : kPictures) names.insert(p.name);
    for (const Wave& w : kWaves) names.insert(w.name);
    return names;
}

QByteArray resource(const std::string& name) {
    QFile file(QStringLiteral(":/") + QString::fromStdString(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::uint32_t le(const QByteArray& bytes, qsizetype at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
    return value;
}

std::string testName(const char* name) {
    std::string out;
    for (const char* c = name; *c; ++c) out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return out;
}

QImage decode(const QByteArray& bytes, const char* format, int index = 0) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    if (index > 0) reader.jumpToImage(index);
    return reader.read();
}

// --- Pictures ---------------------------------------------------------------

class PictureFile : public testing::TestWithParam<Picture> {};

void expectBitmap(const QByteArray& file, const Picture& p) {
    const int bits = p.kind == Kind::Bitmap24 ? 24 : 8;
    const qsizetype palette = bits == 8 ? 256 * 4 : 0;
    const qsizetype row = (p.width * bits + 31) / 32 * 4;
    EXPECT_EQ(file.left(2), QByteArray("BM"));
    EXPECT_EQ(le(file, 2, 4), file.size());
    EXPECT_EQ(le(file, 10, 4), 14 + 40 + palette) << "pixels right after the header and palette";
    EXPECT_EQ(le(file, 14, 4), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(le(file, 18, 4), static_cast<std::uint32_t>(p.width));
    EXPECT_EQ(le(file, 22, 4), static_cast<std::uint32_t>(p.height)) << "positive height: rows stored bottom-up";
    EXPECT_EQ(le(file, 26, 2), 1u);
    EXPECT_EQ(le(file, 28, 2), static_cast<std::uint32_t>(bits));
    EXPECT_EQ(le(file, 30, 4), 0u) << "uncompressed";
    EXPECT_EQ(14 + 40 + palette + row * p.height, file.size()) << "rows padded to four bytes, nothing after them";
    if (bits == 8) {
        EXPECT_TRUE(le(file, 46, 4) == 0 || le(file, 46, 4) == 256) << "a palette of 256 colours";
    }

    const QImage image = decode(file, "bmp");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(p.width, p.height));
}

// ICONDIR, its entries and each entry's 16-colour image with its mask.
void expectIconImages(const QByteArray& file, const Picture& p, const std::vector<int>& sizes) {
    const auto type = p.kind == Kind::Pointer ? 2u : 1u;
    EXPECT_EQ(le(file, 0, 2), 0u);
    EXPECT_EQ(le(file, 2, 2), type);
    ASSERT_EQ(le(file, 4, 2), sizes.size());
    std::uint32_t expectedOffset = 6 + 16 * static_cast<std::uint32_t>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE("image " + std::to_string(sizes[i]));
        const qsizetype entry = 6 + 16 * static_cast<qsizetype>(i);
        const auto size = static_cast<std::uint32_t>(sizes[i]);
        EXPECT_EQ(le(file, entry, 1), size);
        EXPECT_EQ(le(file, entry + 1, 1), size);
        EXPECT_EQ(le(file, entry + 2, 1), 16u) << "16 colours";
        const std::uint32_t length = le(file, entry + 8, 4);
        const std::uint32_t offset = le(file, entry + 12, 4);
        EXPECT_EQ(offset, expectedOffset) << "images follow each other without a gap";
        const std::uint32_t colourRow = (size * 4 + 31) / 32 * 4;
        const std::uint32_t maskRow = (size + 31) / 32 * 4;
        EXPECT_EQ(length, 40 + 16 * 4 + (colourRow + maskRow) * size) << "header, palette, colour bits, mask";
        ASSERT_LE(static_cast<qsizetype>(offset) + 40, file.size());
        EXPECT_EQ(le(file, offset, 4), 40u);
        EXPECT_EQ(le(file, offset + 4, 4), size);
        EXPECT_EQ(le(file, offset + 8, 4), 2 * size) << "colour bits and mask stacked";
        EXPECT_EQ(le(file, offset + 14, 2), 4u) << "4 bits per pixel";
        EXPECT_EQ(le(file, offset + 16, 4), 0u);
        expectedOffset = offset + length;
    }
    EXPECT_EQ(expectedOffset, file.size()) << "the last image ends the file";
}

TEST_P(PictureFile, HasTheKindSizeDepthAndLengthOfTheCatalogue) {
    const Picture& p = GetParam();
    const QByteArray file = resource(p.name);
    ASSERT_FALSE(file.isEmpty()) << p.name << " is not among the resources";
    EXPECT_EQ(file.size(), p.bytes);
    switch (p.kind) {
        case Kind::Bitmap24:
        case Kind::Bitmap8:
            expectBitmap(file, p);
            break;
        case Kind::Icon32:
        case Kind::Icon32And16: {
            const std::vector<int> sizes = p.kind == Kind::Icon32 ? std::vector<int>{32} : std::vector<int>{32, 16};
            expectIconImages(file, p, sizes);
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                const QImage image = decode(file, "ico", static_cast<int>(i));
                ASSERT_FALSE(image.isNull()) << "image " << i;
                EXPECT_EQ(image.size(), QSize(sizes[i], sizes[i]));
                EXPECT_TRUE(image.hasAlphaChannel()) << "the mask makes the corners see-through";
                EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
            }
            break;
        }
        case Kind::Pointer:
            expectIconImages(file, p, {32});
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PictureFile, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& row) { return testName(row.param.name); });

TEST(Pointer, PointsWithItsTipAtTheHotSpot) {
    const QByteArray file = resource(kPointer);
    ASSERT_EQ(file.size(), 766);
    EXPECT_EQ(le(file, 10, 2), 12u) << "hot spot x";
    EXPECT_EQ(le(file, 12, 2), 1u) << "hot spot y";
    const QImage image = decode(file, "cur");
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(image.pixel(12, 1)), 255) << "the hot spot is on the pointer";
    for (int x = 0; x < 32; ++x) EXPECT_EQ(qAlpha(image.pixel(x, 0)), 0) << "nothing above the tip, x " << x;
    for (int x = 0; x < 12; ++x) EXPECT_EQ(qAlpha(image.pixel(x, 1)), 0) << "nothing left of the tip, x " << x;
}

TEST(Resources, HoldEveryNamedFileAndNothingElse) {
    std::set<std::string> found;
    for (const char* folder : {":/pictures", ":/sounds"}) {
        QDirIterator it(QString::fromLatin1(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) found.insert(it.next().mid(2).toStdString());
    }
    EXPECT_EQ(found, allNames());
}

// A picture that several controls show is stored once, and pictures that the
// game shows as different are different files.
TEST(Resources, NoTwoFilesHoldTheSamePicture) {
    const std::set<std::string> names = allNames();
    const std::vector<std::string> list(names.begin(), names.end());
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            EXPECT_NE(resource(list[i]), resource(list[j])) << list[i] << " and " << list[j];
}

int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Frames that hardly differ would make an animation stand still; the small
// cartoon pictures side by side must not look alike either.
TEST(Pictures, AnimationFramesAndSiblingsVisiblyDiffer) {
    // Fewer changed pixels than this are a few stray dots, not a new frame.
    constexpr int kVisible = 200;
    const std::vector<std::vector<const char*>> groups = {
        {kIntroRight[0], kIntroRight[1], kIntroRight[2], kIntroLeft[0], kIntroLeft[1], kIntroLeft[2]},
        {kWinAnimation[0], kWinAnimation[1], kWinAnimation[2], kWinAnimation[3]},
        {kCartoonSmall[0], kCartoonSmall[1], kCartoonSmall[2], kCartoonSmall[3], kCartoonFrame},
    };
    for (const auto& group : groups)
        for (std::size_t i = 0; i < group.size(); ++i)
            for (std::size_t j = i + 1; j < group.size(); ++j) {
                const QImage a = decode(resource(group[i]), "bmp").convertToFormat(QImage::Format_RGB32);
                const QImage b = decode(resource(group[j]), "bmp").convertToFormat(QImage::Format_RGB32);
                ASSERT_EQ(a.size(), b.size());
                EXPECT_GE(differingPixels(a, b), kVisible) << group[i] << " and " << group[j];
            }
}

// --- Sounds -----------------------------------------------------------------

class WaveFile : public testing::TestWithParam<Wave> {};

struct Chunk {
    std::string id;
    qsizetype at;  // first byte of the content
    std::uint32_t size;
};

std::vector<Chunk> chunks(const QByteArray& file) {
    std::vector<Chunk> out;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const std::uint32_t size = le(file, at + 4, 4);
        out.push_back({file.mid(at, 4).toStdString(), at + 8, size});
        at += 8 + size + (size & 1);
    }
    return out;
}

TEST_P(WaveFile, IsMono8BitPcmWithFmtFactAndDataOnly) {
    const Wave& w = GetParam();
    const QByteArray file = resource(w.name);
    ASSERT_EQ(file.size(), w.bytes);
    EXPECT_EQ(file.left(4), QByteArray("RIFF"));
    EXPECT_EQ(le(file, 4, 4), file.size() - 8);
    EXPECT_EQ(file.mid(8, 4), QByteArray("WAVE"));

    const std::vector<Chunk> list = chunks(file);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, "fmt ");
    EXPECT_EQ(list[1].id, "fact");
    EXPECT_EQ(list[2].id, "data");
    EXPECT_EQ(list[0].size, 16u);
    EXPECT_EQ(list[1].size, 4u);
    EXPECT_EQ(list[2].size, w.samples);
    EXPECT_EQ(list[2].at + list[2].size, file.size());

    const qsizetype fmt = list[0].at;
    EXPECT_EQ(le(file, fmt, 2), 1u) << "PCM";
    EXPECT_EQ(le(file, fmt + 2, 2), 1u) << "mono";
    EXPECT_EQ(le(file, fmt + 4, 4), w.rate);
    EXPECT_EQ(le(file, fmt + 8, 4), w.rate) << "one byte a sample";
    EXPECT_EQ(le(file, fmt + 12, 2), 1u);
    EXPECT_EQ(le(file, fmt + 14, 2), 8u);
    EXPECT_EQ(le(file, list[1].at, 4), w.samples) << "fact: the number of samples";
    EXPECT_NEAR(double(w.samples) / w.rate, w.seconds, 0.05);
}

TEST_P(WaveFile, NeverClipsAndFadesInAndOutFromSilence) {
    const Wave& w = GetParam();
    const QByteArray file = resource(w.name);
    ASSERT_EQ(file.size(), w.bytes);
    const QByteArray data = file.mid(w.bytes - w.samples);
    auto sample = [&](qsizetype i) { return static_cast<int>(static_cast<std::uint8_t>(data.at(i))); };
    const qsizetype n = data.size();

    int lowest = 255, highest = 0;
    for (qsizetype i = 0; i < n; ++i) {
        lowest = std::min(lowest, sample(i));
        highest = std::max(highest, sample(i));
    }
    EXPECT_GE(lowest, 1) << "clipped at the bottom";
    EXPECT_LE(highest, 254) << "clipped at the top";
    EXPECT_GE(std::max(highest - 128, 128 - lowest), 64) << "loud enough to hear over eight bits of hiss";

    EXPECT_EQ(sample(0), 128);
    EXPECT_EQ(sample(n - 1), 128);
    // Over the first and last ten milliseconds the level may grow no faster
    // than a straight ramp from silence to full scale: a jump there clicks.
    const qsizetype edge = w.rate / 100;
    for (qsizetype i = 0; i < edge; ++i) {
        const double allowed = 1 + 127.0 * double(i) / double(edge);
        ASSERT_LE(std::abs(sample(i) - 128), allowed) << "fade-in, sample " << i;
        ASSERT_LE(std::abs(sample(n - 1 - i) - 128), allowed) << "fade-out, sample " << n - 1 - i;
    }

    // The tune plays all through, not only at its start.
    const qsizetype quarter = w.rate / 4;
    for (qsizetype from = quarter / 2; from + quarter < n - 2 * quarter; from += quarter) {
        int peak = 0;
        for (qsizetype i = from; i < from + quarter; ++i) peak = std::max(peak, std::abs(sample(i) - 128));
        EXPECT_GE(peak, 16) << "quiet from second " << double(from) / w.rate;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, WaveFile, testing::ValuesIn(kWaves),
                         [](const testing::TestParamInfo<Wave>& row) { return testName(row.param.name); });

// The held last notes keep their pitch: a vibrato of a few per cent at most,
// not a swing that grows the longer the note is held.
struct HeldNote {
    const char* sound;
    std::uint32_t rate;
    double hz;     // the written note
    double from;   // seconds into the file, after the note's attack
    double until;  // before the whole sound fades out
};

const HeldNote kHeldNotes[] = {
    // The intro's last note, C6 on beat 14 at 128 beats a minute, held two beats.
    {kIntroSound, 22050, 1046.5, 6.65, 7.65},
    // The fanfare's last note, C6 on beat 4 at 140 beats a minute, held 4.2 beats.
    {kWinSound, 22255, 1046.5, 1.80, 3.65},
};

// The frequency within 15 % of `around` where the spectrum of `count` samples
// from `first` peaks, found on a grid of 1 Hz with a Hann window.
double peakFrequency(const QByteArray& data, qsizetype first, qsizetype count, std::uint32_t rate, double around) {
    constexpr double kTwoPi = 6.283185307179586;
    std::vector<double> windowed(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(kTwoPi * double(i) / double(count - 1));
        windowed[static_cast<std::size_t>(i)] = (static_cast<std::uint8_t>(data.at(first + i)) - 128) * hann;
    }
    double best = around, bestPower = -1;
    for (double f = std::floor(around * 0.85); f <= around * 1.15; f += 1) {
        // Goertzel's recurrence: the power of one frequency in one pass.
        const double coefficient = 2 * std::cos(kTwoPi * f / rate);
        double s1 = 0, s2 = 0;
        for (double x : windowed) {
            const double s0 = x + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        if (power > bestPower) {
            bestPower = power;
            best = f;
        }
    }
    return best;
}

TEST(Sounds, HeldLastNotesStayWithinThreePerCentOfTheirPitch) {
    constexpr qsizetype kWindow = 2048;  // about 93 ms, half a vibrato cycle
    for (const HeldNote& note : kHeldNotes) {
        const QByteArray file = resource(note.sound);
        ASSERT_FALSE(file.isEmpty()) << note.sound;
        const std::vector<Chunk> list = chunks(file);
        ASSERT_EQ(list.size(), 3u) << note.sound;
        const QByteArray data = file.mid(list[2].at, list[2].size);
        const auto start = static_cast<qsizetype>(note.from * note.rate);
        const auto end = static_cast<qsizetype>(note.until * note.rate);
        ASSERT_LE(end, data.size()) << note.sound;
        for (qsizetype at = start; at + kWindow <= end; at += kWindow / 2) {
            const double heard = peakFrequency(data, at, kWindow, note.rate, note.hz);
            EXPECT_NEAR(heard / note.hz, 1.0, 0.03)
                << note.sound << " at " << double(at + kWindow / 2) / note.rate << " s sounds at " << heard
                << " Hz instead of " << note.hz << " Hz";
        }
    }
}

// --- Desktop icons -----------------------------------------------------------

// The icons for the desktop's menus are not compiled in: the install step
// takes them from assets/icons, which is found from this file's place in the
// source tree.
QByteArray committed(const std::string& name) {
    // Not beside __FILE__: a compiler cache may hand the compiler a relative path.
    const QDir assets(QStringLiteral(QX_SOURCE_DIR "/assets"));
    QFile file(assets.filePath(QString::fromStdString(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct DesktopIcon {
    int size;
    int notScaledFrom;  // the size it must not be a rescaled copy of
};

const DesktopIcon kDesktopIcons[] = {
    {16, 32}, {22, 32}, {24, 32}, {32, 256}, {48, 32}, {64, 32}, {128, 32}, {256, 32},
};

std::string iconName(int size) { return "icons/qxnurvo-" + std::to_string(size) + ".png"; }

void PrintTo(const DesktopIcon& i, std::ostream* os) { *os << iconName(i.size); }

// Null if the file is missing or unreadable.
QImage desktopIcon(int size) { return decode(committed(iconName(size)), "png"); }

// The mean over all pixels of the largest difference in any channel, 0..255.
// Premultiplied, so that the colour of see-through pixels does not count.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            sum += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return sum / (x.width() * x.height());
}

std::uint32_t be32(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
    return value;
}

class DesktopIconFile : public testing::TestWithParam<DesktopIcon> {};

TEST_P(DesktopIconFile, IsAnRgbaPngOfItsSizeWithSeeThroughCorners) {
    const int size = GetParam().size;
    const QByteArray file = committed(iconName(size));
    ASSERT_GT(file.size(), 8 + 25) << iconName(size) << " is missing";
    EXPECT_EQ(file.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    std::vector<std::string> chunks;
    for (qsizetype at = 8; at + 12 <= file.size(); at += 12 + be32(file, at))
        chunks.push_back(file.mid(at + 4, 4).toStdString());
    // Nothing that could change from one run to the next, such as a time stamp.
    EXPECT_EQ(chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(be32(file, 16), static_cast<std::uint32_t>(size));
    EXPECT_EQ(be32(file, 20), static_cast<std::uint32_t>(size));
    EXPECT_EQ(file.at(24), 8) << "eight bits a channel";
    EXPECT_EQ(file.at(25), 6) << "red, green, blue and alpha";

    const QImage image = decode(file, "png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(size, size));
    EXPECT_TRUE(image.hasAlphaChannel());
    // The corners are background, a sixteenth of the icon on each side.
    const int corner = std::max(1, size / 16);
    for (int y = 0; y < corner; ++y)
        for (int x = 0; x < corner; ++x)
            for (const QPoint at : {QPoint(x, y), QPoint(size - 1 - x, y), QPoint(x, size - 1 - y),
                                    QPoint(size - 1 - x, size - 1 - y)})
                ASSERT_EQ(qAlpha(image.pixel(at)), 0) << "at " << at.x() << ", " << at.y();
}

// Every size is drawn for itself, not made by rescaling another: it must
// clearly differ from the other size rescaled to it, with a smooth filter as
// well as with the nearest pixel. Copies rescaled with another filter came
// within 7 of these; the sizes as drawn are 20 and more apart.
TEST_P(DesktopIconFile, IsDrawnForItsSizeNotRescaled) {
    constexpr double kClearlyDifferent = 12;
    const DesktopIcon& row = GetParam();
    const QImage icon = desktopIcon(row.size);
    const QImage other = desktopIcon(row.notScaledFrom);
    ASSERT_FALSE(icon.isNull() || other.isNull());
    for (const Qt::TransformationMode mode : {Qt::SmoothTransformation, Qt::FastTransformation}) {
        const QImage rescaled = other.scaled(row.size, row.size, Qt::IgnoreAspectRatio, mode);
        EXPECT_GE(meanDifference(icon, rescaled), kClearlyDifferent)
            << "looks like the " << row.notScaledFrom << " icon rescaled"
            << (mode == Qt::SmoothTransformation ? " smoothly" : " to the nearest pixel");
    }
}

// Seen small, each size looks like the game form's icon, and not like the
// game's other icons.
TEST_P(DesktopIconFile, ShowsTheGameIconsMotif) {
    const QImage icon = desktopIcon(GetParam().size);
    ASSERT_FALSE(icon.isNull());
    auto thumbnail = [](const QImage& image) {
        return image.scaled(8, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage seen = thumbnail(icon);
    const QImage game = decode(resource(kGameIcon), "ico");
    ASSERT_FALSE(game.isNull());
    const double fromGame = meanDifference(seen, thumbnail(game));
    for (const char* other : {kInfoIcon, kRulesIcon, kRulesSmall}) {
        const QImage picture = decode(resource(other), "ico");
        ASSERT_FALSE(picture.isNull()) << other;
        EXPECT_LT(fromGame, meanDifference(seen, thumbnail(picture)))
            << "nearer to " << other << " than to the game icon";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DesktopIconFile, testing::ValuesIn(kDesktopIcons),
                         [](const testing::TestParamInfo<DesktopIcon>& row) {
                             return testName(iconName(row.param.size).c_str());
                         });

// --- The generator ----------------------------------------------------------

// The processors the generator runs on here: this machine as it is, and
// emulated ones whose different instruction sets send Qt's drawing and the C
// library's mathematics down other code paths. The files must come out the
// same on all of them, or they would differ between the machines of two
// developers.
struct Processor {
    const char* name;
    const char* emulated;  // a CPU model of qemu-x86_64, or nullptr for this machine
};

const Processor kProcessors[] = {
    {"ThisMachine", nullptr},
#ifndef QX_SANITIZE
    // The sanitizers' shadow memory does not run under emulation.
    {"X86_64Baseline", "qemu64"},  // SSE2 only: no SSE4, no AVX, no FMA
    {"Haswell", "Haswell"},        // AVX2 and FMA without AVX-512
#endif
};

void PrintTo(const Processor& p, std::ostream* os) { *os << p.name; }

class Generator : public testing::TestWithParam<Processor> {};

TEST_P(Generator, ReproducesTheCommittedFilesByteForByte) {
    const Processor& processor = GetParam();
    QString program = QStringLiteral(QX_ASSET_GENERATOR);
    QStringList arguments;
    if (processor.emulated) {
        const QString qemu = QStringLiteral(QX_QEMU);
        if (qemu.isEmpty() || !QFileInfo(qemu).isExecutable())
            GTEST_SKIP() << "qemu-x86_64 is not installed (Debian package qemu-user; ./qx test installs it)";
        arguments = {QStringLiteral("-cpu"), QString::fromLatin1(processor.emulated), program};
        program = qemu;
    }
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    arguments << out.path();
    QProcess generator;
    generator.setProcessChannelMode(QProcess::MergedChannels);
    generator.start(program, arguments);
    ASSERT_TRUE(generator.waitForFinished(300000)) << "the generator did not finish";
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit) << generator.readAll().toStdString();
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAll().toStdString();

    std::set<std::string> written;
    QDirIterator it(out.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const std::string name = path.mid(out.path().size() + 1).toStdString();
        written.insert(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const bool desktop = name.starts_with("icons/");
        EXPECT_TRUE(file.readAll() == (desktop ? committed(name) : resource(name)))
            << name << " differs from the committed file";
    }
    std::set<std::string> expected = allNames();
    for (const DesktopIcon& icon : kDesktopIcons) expected.insert(iconName(icon.size));
    EXPECT_EQ(written, expected);
}

INSTANTIATE_TEST_SUITE_P(OnEveryProcessor, Generator, testing::ValuesIn(kProcessors),
                         [](const testing::TestParamInfo<Processor>& row) { return std::string(row.param.name); });

// Browsers and office suites bring Liberation Sans 1.07 under the same family
// name as version 2, with other glyphs and other widths. The pictures, the
// captions and the fit of every question were made with version 2, so the
// game and the generator (which both choose their font as this program did in
// main()) must get it by either name, in every style, beside the old one.
TEST(Fonts, ArialAndLiberationSansAreVersion2BesideTheOldVersion) {
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf")))
        << "the old Liberation Sans (Debian package fonts-liberation, which ./qx test installs) must be there "
           "for this test to show that the new one is chosen";
    for (const char* family : {"Arial", "Liberation Sans"})
        for (const bool bold : {false, true})
            for (const bool italic : {false, true}) {
                QFont font(QString::fromLatin1(family));
                font.setPixelSize(20);
                font.setBold(bold);
                font.setItalic(italic);
                const QRawFont raw = QRawFont::fromFont(font);
                // The head table's fontRevision, a 16.16 fixed-point number from byte 4.
                const QByteArray head = raw.fontTable("head");
                ASSERT_GE(head.size(), 8) << family;
                const int major = (static_cast<unsigned char>(head[4]) << 8) | static_cast<unsigned char>(head[5]);
                EXPECT_EQ(raw.familyName(), QStringLiteral("Liberation Sans")) << family;
                EXPECT_EQ(major, 2) << family << (bold ? " bold" : "") << (italic ? " italic" : "");
            }
}

// Straight alpha is what made the desktop icons differ between processors:
// Qt's conversion divides approximately. Ours must round c · 255 / a to the
// nearest whole number for every colour and alpha a premultiplied pixel can
// hold, checked here against the exact fraction rather than a formula.
TEST(StraightAlpha, RoundsEveryPremultipliedValueToTheNearestWholeNumber) {
    using qx::assets::gen::unpremultiplied;
    EXPECT_EQ(unpremultiplied(qRgba(0, 0, 0, 0)), qRgba(0, 0, 0, 0));
    for (unsigned a = 1; a <= 255; ++a)
        for (unsigned c = 0; c <= a; ++c) {
            const QRgb straight = unpremultiplied(qRgba(int(c), int(c / 2), int(a - c), int(a)));
            ASSERT_EQ(unsigned(qAlpha(straight)), a);
            for (auto [premultiplied, got] : {std::pair{c, qRed(straight)}, std::pair{c / 2, qGreen(straight)},
                                              std::pair{a - c, qBlue(straight)}}) {
                // got · a lies within a / 2 of premultiplied · 255; a tie goes up.
                const long error = long(got) * long(a) - long(premultiplied) * 255;
                ASSERT_TRUE(2 * std::labs(error) < long(a) || 2 * error == long(a))
                    << "alpha " << a << ", premultiplied " << premultiplied << " gives " << got;
            }
        }
}

}  // namespace

int main(int argc, char** argv) {
    // The icon and pointer readers are plugins, which need an application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qx::qt::useLiberationSans2();
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
