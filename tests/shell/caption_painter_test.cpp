#include "shell/caption_painter.h"

#include "window/caption_geometry.h"
#include "shell/form1.h"
#include "shell/framed_window.h"
#include "shell/pictures.h"

#include "fake_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace sunrise::shell {
namespace {

const QColor kNavy(0, 0, 128), kGrey(128, 128, 128), kWhite(255, 255, 255), kBlack(0, 0, 0);
const QString kTitle = QStringLiteral("Мореходные таблицы \"Фальмар - 2008\"");

// A framed window that records the events it handles, each with how many
// events were still being handled around it.
class RecordingWindow : public FramedWindow {
 public:
  RecordingWindow() : FramedWindow(QSize(692, 449)) {}

  struct Seen {
    QEvent::Type type;
    int depth;
  };
  std::vector<Seen> seen;

  // The event came, and the frame was painted while it was handled, not
  // at some later paint.
  void expectPaintedWithin(QEvent::Type type) {
    const auto at = std::find_if(seen.begin(), seen.end(), [&](const Seen& e) { return e.type == type; });
    ASSERT_NE(at, seen.end()) << "no such event";
    bool painted = false;
    for (auto e = at + 1; e != seen.end() && e->depth > at->depth; ++e) painted |= e->type == QEvent::Paint;
    EXPECT_TRUE(painted) << "painted later, not within the event";
    seen.clear();
  }

 protected:
  bool event(QEvent* event) override {
    seen.push_back({event->type(), depth_});
    ++depth_;
    const bool handled = FramedWindow::event(event);
    --depth_;
    return handled;
  }

 private:
  int depth_ = 0;
};

std::unique_ptr<RecordingWindow> makeWindow(const QString& title) {
  auto window = std::make_unique<RecordingWindow>();
  window->setWindowTitle(title);
  window->setWindowIcon(QIcon(picture(QStringLiteral("lifebuoy"), QSize(16, 16))));
  return window;
}

void activate(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

QColor pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// The columns of the band (rows 4 to 21) between the icon and the caption
// buttons that hold a white pixel: the title.
std::vector<int> whiteColumns(const QImage& image) {
  std::vector<int> columns;
  for (int x = 21; x < image.width() - 54; ++x)
    for (int y = 4; y < 22; ++y)
      if (image.pixelColor(x, y) == kWhite) {
        columns.push_back(x);
        break;
      }
  return columns;
}

class CaptionPainterTest : public ::testing::Test {
 protected:
  QImage shot() const { return window->grab().toImage(); }

  CaptionPainter painter;  // outlives the windows it paints
  std::unique_ptr<RecordingWindow> window = makeWindow(kTitle);
  std::unique_ptr<QWidget> other = std::make_unique<QWidget>();  // takes the activation away
};

// Each strip in its colour of the table, over the band's top and bottom
// rows (the icon and the title stay inside them).
void expectBand(const QImage& image, QColor end) {
  const CaptionBand band = captionBand(image.width(), {19, 4, 18, 18}, true);
  const std::vector<RgbColour> colours =
      makeGradient({}, {static_cast<std::uint8_t>(end.red()), static_cast<std::uint8_t>(end.green()),
                        static_cast<std::uint8_t>(end.blue())}, band.stripCount);
  for (std::size_t i = 0; i < band.strips.size(); ++i) {
    const QColor expected(colours[i].red, colours[i].green, colours[i].blue);
    // The frame paints again from the excluded rectangle's end on.
    const int right = std::min(band.strips[i].right, band.excluded.right);
    for (int y : {4, 21})
      for (int x : {band.strips[i].left, right - 1})
        ASSERT_EQ(pixel(image, x, y), expected) << "strip " << i << " at " << x << ", " << y;
  }
}

TEST_F(CaptionPainterTest, PaintsTheGradientWithTheIconAndTheWhiteTitle) {
  painter.install(*window);
  activate(*window);
  const QImage image = shot();
  ASSERT_EQ(image.size(), QSize(700, 476));

  expectBand(image, kNavy);
  EXPECT_EQ(pixel(image, 4, 10), QColor(0, 0, 2));  // one step from black
  // The icon at (5, 5), 16 × 16, without its mask: its transparent corners
  // and the hole of the ring are black, the ring is not.
  for (QPoint p : {QPoint(5, 5), QPoint(20, 20), QPoint(13, 13)}) EXPECT_EQ(pixel(image, p.x(), p.y()), kBlack) << p.x();
  EXPECT_NE(pixel(image, 19, 13), kBlack);
  // The title in white, starting after the icon.
  const std::vector<int> title = whiteColumns(image);
  ASSERT_GT(title.size(), 40u);
  EXPECT_GE(title.front(), 26);
  EXPECT_LT(title.back(), 400);
  // Below the band the frame's own painting: the face row under the caption.
  EXPECT_EQ(pixel(image, 300, 22), QColor(192, 192, 192));
}

TEST_F(CaptionPainterTest, EndColourFollowsTheActivationAtOnce) {
  painter.install(*window);
  activate(*window);
  window->seen.clear();

  activate(*other);
  EXPECT_FALSE(window->isActiveWindow());
  window->expectPaintedWithin(QEvent::ActivationChange);
  expectBand(shot(), kGrey);
  EXPECT_EQ(pixel(shot(), 4, 10), QColor(2, 2, 2));  // 1.6 rounds to 2

  activate(*window);
  window->expectPaintedWithin(QEvent::ActivationChange);
  expectBand(shot(), kNavy);
}

TEST_F(CaptionPainterTest, RestoreAndResizeRepaintTheBandAtOnce) {
  painter.install(*window);
  activate(*window);

  window->showMinimized();
  window->seen.clear();
  window->showNormal();
  window->expectPaintedWithin(QEvent::WindowStateChange);

  // A wider window gets a wider band: 105 strips of 8 for w = 844.
  window->setFixedSize(900, 476);
  window->expectPaintedWithin(QEvent::Resize);
  activate(*window);
  const QImage image = shot();
  ASSERT_EQ(image.width(), 900);
  expectBand(image, kNavy);
  EXPECT_EQ(pixel(image, 840, 21), kNavy);
}

TEST_F(CaptionPainterTest, SecondInstallChangesNothing) {
  auto second = makeWindow(kTitle);
  painter.install(*window);
  painter.install(*second);
  painter.install(*window);

  activate(*second);
  // The frame's own caption: one colour, the icon with its mask.
  const QImage plain = second->grab().toImage();
  for (int x : {4, 100, 640}) EXPECT_EQ(pixel(plain, x, 4), kNavy) << x;
  EXPECT_EQ(pixel(plain, 5, 5), kNavy);

  activate(*window);
  const QImage painted = shot();
  expectBand(painted, kNavy);
  EXPECT_EQ(pixel(painted, 5, 5), kBlack);
}

TEST_F(CaptionPainterTest, TitleLosesItsLeadingBlanksAndEndsInAnEllipsisBeforeTheButtons) {
  painter.install(*window);
  activate(*window);
  const std::vector<int> plain = whiteColumns(shot());
  window->setWindowTitle(QStringLiteral("   ") + kTitle);
  EXPECT_EQ(whiteColumns(shot()), plain);

  window->setWindowTitle(QString(200, QChar(u'Ж')));
  const std::vector<int> longTitle = whiteColumns(shot());
  ASSERT_FALSE(longTitle.empty());
  EXPECT_GT(longTitle.back(), 600);
  EXPECT_LT(longTitle.back(), 646);  // the text rectangle's right edge
}

TEST_F(CaptionPainterTest, CaptionButtonsAndDragging) {
  painter.install(*window);
  activate(*window);
  const auto centre = [&](FramedWindow::CaptionButton b) { return window->captionButtonRect(b).center(); };

  // The maximise button is disabled; the window keeps its size.
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(FramedWindow::CaptionButton::Maximise));
  EXPECT_FALSE(window->isMaximized());
  EXPECT_EQ(window->size(), QSize(700, 476));

  // Dragging the caption moves the window by as much as the pointer.
  const QPoint start = window->pos();
  QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(200, 10));
  QTest::mouseMove(window.get(), QPoint(230, 30));
  QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(230, 30));
  EXPECT_EQ(window->pos(), start + QPoint(30, 20));

  // A press that leaves the close button before its release does nothing.
  QTest::mousePress(window.get(), Qt::LeftButton, {}, centre(FramedWindow::CaptionButton::Close));
  QTest::mouseMove(window.get(), QPoint(300, 10));
  QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(300, 10));
  EXPECT_TRUE(window->isVisible());

  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(FramedWindow::CaptionButton::Minimise));
  EXPECT_TRUE(window->isMinimized());
  window->showNormal();

  QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre(FramedWindow::CaptionButton::Close));
  EXPECT_FALSE(window->isVisible());
}

// The program's main window: the frame round the 692 × 449 client area,
// and its caption painted from its start.
TEST(MainWindowCaption, FramesTheClientAreaAndPaintsItsCaption) {
  FakeServices services;
  Form1 form(services, services, services.settings);
  form.load();
  EXPECT_EQ(form.size(), QSize(700, 476));
  EXPECT_EQ(form.client()->geometry(), QRect(4, 23, 692, 449));
  activate(form);
  const QImage image = form.grab().toImage();
  expectBand(image, kNavy);
  EXPECT_EQ(pixel(image, 5, 5), kBlack);
  EXPECT_GT(whiteColumns(image).size(), 100u);
}

}  // namespace
}  // namespace sunrise::shell
