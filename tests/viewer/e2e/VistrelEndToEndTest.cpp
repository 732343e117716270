// Starts the program vistrel on the X display of the run (xvfb-run) with the
// test instrument library and the demo instrument, and watches the screen
// until the instrument's picture shows.
#include "RecordGenerator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace
{
// Type 1: a palette screen of 480 x 320.
constexpr int lcdWidth = 480;
constexpr int lcdHeight = 320;
constexpr int deviceType = 1;
// Bounds of the wait for the picture and for the program's end.
constexpr int pictureWaitMs = 30000;
constexpr int grabPauseMs = 200;
constexpr int endWaitMs = 5000;

// The colour of a palette index, without alpha, as grabbed pixels are compared.
QRgb Colour(std::uint8_t index)
{
    static const auto palette = RecordGenerator::RampPalette();
    return qRgb(palette[3 * index], palette[3 * index + 1], palette[3 * index + 2]) & RGB_MASK;
}

// The screens of the generator: every frame number with the same remainder
// by 256 gives the same screen, so there are 256 to look for.
class ExpectedScreens
{
public:
    const RecordGenerator::Bytes& Screen(int frame)
    {
        auto found = m_screens.find(frame);
        if (found == m_screens.end())
            found = m_screens.emplace(frame, RecordGenerator::ScreenBytes(deviceType, frame)).first;
        return found->second;
    }
    // The frame whose first pixel has this colour, if any.
    std::optional<int> FrameStartingWith(QRgb colour)
    {
        if (m_byFirstPixel.empty())
            for (int frame = 0; frame < 256; ++frame)
                m_byFirstPixel.emplace(Colour(Screen(frame)[0]), frame);
        const auto found = m_byFirstPixel.find(colour & RGB_MASK);
        return found == m_byFirstPixel.end() ? std::nullopt : std::optional(found->second);
    }

private:
    std::map<int, RecordGenerator::Bytes> m_screens;
    std::map<QRgb, int> m_byFirstPixel;
};

bool RowMatches(const QImage& grab, int x, int y, const RecordGenerator::Bytes& screen, int row)
{
    const auto* pixels = reinterpret_cast<const QRgb*>(grab.constScanLine(y)) + x;
    const std::uint8_t* expected = screen.data() + std::size_t(row) * lcdWidth;
    for (int i = 0; i < lcdWidth; ++i)
        if ((pixels[i] & RGB_MASK) != Colour(expected[i]))
            return false;
    return true;
}

// Where a whole screen of the generator shows in the grab, and its frame.
struct Found
{
    QPoint at;
    int frame;
};

std::optional<Found> FindScreen(const QImage& grab, ExpectedScreens& screens)
{
    for (int y = 0; y + lcdHeight <= grab.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(grab.constScanLine(y));
        for (int x = 0; x + lcdWidth <= grab.width(); ++x) {
            const std::optional<int> frame = screens.FrameStartingWith(line[x]);
            if (!frame)
                continue;
            const RecordGenerator::Bytes& screen = screens.Screen(*frame);
            int row = 0;
            while (row < lcdHeight && RowMatches(grab, x, y + row, screen, row))
                ++row;
            if (row == lcdHeight)
                return Found{QPoint(x, y), *frame};
        }
    }
    return std::nullopt;
}

// The bytes of a command packet, as the packet table gives them.
QByteArray Packet(char command, const char crc[4])
{
    return QByteArray("\x10XXXXXXXX080") + command + '\x14' + QByteArray(crc, 4) + '\n';
}

// The program's environment on the display of the run, with the demo
// instrument and folders of its own below home.
QProcessEnvironment Environment(const QTemporaryDir& home)
{
    EXPECT_TRUE(QDir(home.path()).mkpath("config"));
    EXPECT_TRUE(QDir(home.path()).mkpath("runtime"));
    QFile::setPermissions(home.filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("VISTREL_LIBUSB", TESTUSB_LIBRARY);
    environment.insert("VISTREL_TESTUSB_CONFIG", DEMO_CONFIG);
    environment.insert("VISTREL_TESTUSB_RECORD", home.filePath("packets.bin"));
    environment.insert("TMPDIR", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    return environment;
}

// Ends the program: asked first, then forced.
void End(QProcess& vistrel)
{
    vistrel.terminate();
    if (!vistrel.waitForFinished(endWaitMs)) {
        vistrel.kill();
        vistrel.waitForFinished(endWaitMs);
    }
}

TEST(VistrelEndToEndTest, TheProgramShowsTheInstrumentsScreen)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under xvfb-run";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString record = home.filePath("packets.bin");
    const QProcessEnvironment environment = Environment(home);
    QProcess vistrel;
    vistrel.setProcessEnvironment(environment);
    // Into a file: a full pipe would stop the program.
    const QString output = home.filePath("vistrel.log");
    vistrel.setProcessChannelMode(QProcess::MergedChannels);
    vistrel.setStandardOutputFile(output);
    vistrel.start(VISTREL_PROGRAM, QStringList());
    ASSERT_TRUE(vistrel.waitForStarted(endWaitMs)) << vistrel.errorString().toStdString();

    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->depth(), 24);
    ExpectedScreens screens;
    std::optional<Found> found;
    QImage grab;
    QElapsedTimer waited;
    waited.start();
    while (!found && waited.elapsed() < pictureWaitMs && vistrel.state() == QProcess::Running) {
        grab = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        found = FindScreen(grab, screens);
        if (!found)
            QThread::msleep(grabPauseMs);
    }
    const bool ranThrough = vistrel.state() == QProcess::Running;
    End(vistrel);
    QFile log(output);
    log.open(QIODevice::ReadOnly);
    EXPECT_TRUE(ranThrough) << "vistrel ended early:\n" << log.readAll().toStdString();
    if (!found && !grab.isNull())
        grab.save(QDir::temp().filePath("vistrel-e2e-last-screen.png"));
    ASSERT_TRUE(found) << "no screen of the instrument on the display within "
                       << pictureWaitMs / 1000 << " s (last screen saved as "
                       << QDir::temp().filePath("vistrel-e2e-last-screen.png").toStdString() << ")";

    QFile packets(record);
    ASSERT_TRUE(packets.open(QIODevice::ReadOnly));
    const QByteArray written = packets.readAll();
    const QByteArray start = Packet('e', "E023") + Packet('3', "E1D7");
    EXPECT_EQ(written.left(start.size()).toHex(' ').toStdString(), start.toHex(' ').toStdString());
}
// One viewer per user: a second start finds the first through its lock and
// socket in the user's runtime folder, brings it forward, says so and ends.
TEST(VistrelEndToEndTest, ASecondStartBringsTheFirstForwardAndSaysSo)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under xvfb-run";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QProcessEnvironment environment = Environment(home);
    const QString lock = home.filePath("runtime/VistrelApplication.lock");
    const QString socket = home.filePath("runtime/VistrelApplication");

    QProcess first;
    first.setProcessEnvironment(environment);
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.setStandardOutputFile(home.filePath("first.log"));
    first.start(VISTREL_PROGRAM, QStringList());
    ASSERT_TRUE(first.waitForStarted(endWaitMs)) << first.errorString().toStdString();
    QElapsedTimer waited;
    waited.start();
    while (!(QFile::exists(lock) && QFile::exists(socket)) && waited.elapsed() < pictureWaitMs &&
           first.state() == QProcess::Running)
        QThread::msleep(grabPauseMs);
    EXPECT_TRUE(QFile::exists(lock));
    EXPECT_TRUE(QFile::exists(socket));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(VISTREL_PROGRAM, QStringList());
    const bool ended = second.waitForFinished(pictureWaitMs);
    if (!ended)
        End(second);
    EXPECT_TRUE(ended) << "the second start kept running";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(QString::fromLocal8Bit(second.readAllStandardError()).toStdString(),
              QStringLiteral("vistrel: QUORVANE remote Vistrel is running already (%1); its window "
                             "was brought to the front.\n")
                  .arg(lock)
                  .toStdString());
    EXPECT_EQ(first.state(), QProcess::Running) << "the first ended";
    // Nothing of the instance lies in the temporary folder.
    EXPECT_FALSE(QFile::exists(home.filePath(".lock")));
    EXPECT_FALSE(QFile::exists(home.filePath("VistrelApplication.lock")));
    End(first);
}
} // namespace

int main(int argc, char** argv)
{
    // The program and this test share the display of the run.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
