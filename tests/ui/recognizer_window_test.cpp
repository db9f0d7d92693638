// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The recognizer window driven through real mouse and key events on its widgets, offscreen.
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QCategoryAxis>
#include <QChart>
#include <QClipboard>
#include <QGraphicsTextItem>
#include <QHash>
#include <QLabel>
#include <QLineSeries>
#include <QMap>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "core/bitmap.h"
#include "core/image_paths.h"
#include "core/number_text.h"
#include "tests/exact_competition.h"
#include "tests/network_testing.h"
#include "tests/test_canvas.h"
#include "tests/ui/window_test_support.h"
#include "tools/bmp_write.h"
#include "tools/digit_strokes.h"
#include "ui/accessibility.h"
#include "ui/leader_text.h"
#include "ui/message_box.h"
#include "ui/qt_colors.h"
#include "ui/screen_fit.h"
#include "ui/translations.h"
#include "ui/unNeltNeuro.h"

namespace nelt::testing {

namespace {

const QString kCaption = QString::fromUtf8("Распознавание образов");

// The drawing area's pixels as the core reads them.
QImage AreaImage(const TPaintBox& pb) {
  QImage image(kPatternSide, kPatternSide, QImage::Format_RGB32);
  for (int Y = 0; Y < kPatternSide; ++Y)
    for (int X = 0; X < kPatternSide; ++X) image.setPixel(X, Y, ToQRgb(pb.Pixels(X, Y)));
  return image;
}

int BlackPixels(const TPaintBox& pb) {
  int count = 0;
  for (int Y = 0; Y < kPatternSide; ++Y)
    for (int X = 0; X < kPatternSide; ++X) count += IsBlack(pb.Pixels(X, Y));
  return count;
}

// The top-left 100 x 100 of an image file, with white where the file has no pixels.
QImage PatternBlockOf(const std::string& path) {
  QImage block(kPatternSide, kPatternSide, QImage::Format_RGB32);
  block.fill(Qt::white);
  const QImage file = DecodedImage(path);
  for (int Y = 0; Y < std::min(file.height(), kPatternSide); ++Y)
    for (int X = 0; X < std::min(file.width(), kPatternSide); ++X)
      block.setPixel(X, Y, file.pixel(X, Y));
  return block;
}

// A value as the chart's tips and what a screen reader hears write it.
QString InRussian(float value) {
  return QString::fromStdString(RussianNotation(ShortestPositional(value)));
}

int BlackPixelsInFile(const std::string& path) {
  TBitmap bitmap;
  bitmap.LoadFromFile(path);
  int count = 0;
  for (TColor c : bitmap.Image().Pixels) count += IsBlack(c);
  return count;
}

// The contrast ratio of two colours, (L1 + 0.05) / (L2 + 0.05) of their relative luminances,
// as accessibility guidelines define it; 4.5 is their least for text.
constexpr qreal kReadableContrast = 4.5;
qreal ContrastRatio(QRgb a, QRgb b) {
  const auto luminance = [](QRgb c) {
    const auto linear = [](int channel) {
      const qreal v = channel / 255.0;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
  };
  const qreal la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

class RecognizerWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TWorkingFolder> folder_;
  std::unique_ptr<TErrorRecorder> errors_;
  std::unique_ptr<TfMain> window_;

  TfMain& Window() { return *window_; }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void Stroke(const QList<QPoint>& points) {
    QTest::mousePress(Window().pb, Qt::LeftButton, {}, points.front());
    for (const QPoint& p : points) QTest::mouseMove(Window().pb, p);
    QTest::mouseRelease(Window().pb, Qt::LeftButton, {}, points.back());
  }
  void TypeSampleName(const QString& name) {
    Window().e1->selectAll();
    QTest::keyClick(Window().e1, Qt::Key_Delete);
    TypeText(Window().e1, name);
  }
  QList<QPointF> ChartPoints() const { return window_->Series1->points(); }
  QSlider* IterationSlider() { return Window().TrackBar1->findChild<QSlider*>("slider"); }
  QString IterationLabel() { return Window().TrackBar1->findChild<QLabel*>("label")->text(); }
  // The tips of the chart's six points, read where each point is drawn.
  QStringList ChartTips() {
    TChartView& view = *Window().Chart1;
    QStringList tips;
    for (const QPointF& point : ChartPoints())
      tips << view.PointTipAt(view.mapFromScene(view.chart()->mapToPosition(point)));
    return tips;
  }
  // After training on references that score a white area so: the white area recognized.
  void RecognizeWhiteScoring(const TLayerValues& scores) {
    for (int k = 0; k < kPrototypeCount; ++k)
      StorePrototype(k, TImageCanvas(ReferenceScoringOnWhite(scores[k])));
    Click(Window().Button3);
    Click(Window().Button2);
  }
  void MoveWithoutButtons(QPoint at) { testing::MoveWithoutButtons(Window().pb, at); }

 private slots:
  void initTestCase() {
    QVERIFY(InstallQtTranslations(*qApp));
    InstallAccessibility();
  }

  void init() {
    ResetNetwork();
    DrawingActive = false;
    folder_ = std::make_unique<TWorkingFolder>();
    errors_ = std::make_unique<TErrorRecorder>();
    window_ = std::make_unique<TfMain>(nullptr);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() {
    window_.reset();
    errors_.reset();
    folder_.reset();
    ResetNetwork();
  }

  void opensWithItsLayout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("Button1") << "Button1" << QRect(8, 8, 75, 25) << QString::fromUtf8("Обучить");
    QTest::newRow("Button2") << "Button2" << QRect(8, 40, 75, 25)
                             << QString::fromUtf8("Распознать");
    QTest::newRow("e1") << "e1" << QRect(8, 72, 73, 21) << "1";
    QTest::newRow("Button4") << "Button4" << QRect(8, 112, 97, 25)
                             << QString::fromUtf8("Загрузить");
    QTest::newRow("pb") << "pb" << QRect(8, 144, 100, 100) << "";
    QTest::newRow("Button3") << "Button3" << QRect(8, 248, 97, 25) << QString::fromUtf8("Очистить");
    QTest::newRow("Image1") << "Image1" << QRect(8, 304, 105, 105) << "";
    QTest::newRow("Chart1") << "Chart1" << QRect(120, 8, 553, 337) << "";
    QTest::newRow("TrackBar1") << "TrackBar1" << QRect(120, 352, 553, 48) << "";
    QTest::newRow("Button5") << "Button5" << QRect(120, 412, 129, 25)
                             << QString::fromUtf8("Ход конкуренции…");
  }
  void opensWithItsLayout() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    auto* control = Window().findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), text);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) QCOMPARE(edit->text(), text);
  }

  void opensInItsInitialState() {
    QCOMPARE(Window().objectName(), QString("fMain"));
    QCOMPARE(Window().windowTitle(), kCaption);
    QCOMPARE(Window().size(), QSize(688, 453));
    QCOMPARE(Window().pos(), QPoint(192, 114));
    QCOMPARE(Window().font().family(), QString("MS Sans Serif"));
    QVERIFY(Window().Button1->isEnabled());
    QCOMPARE(Window().Series1->count(), 0);
    QVERIFY(Window().Image1->Picture().isNull());
    // The area shows the window's background, which is not black.
    const TColor background = ToTColor(Window().palette().color(QPalette::Window).rgb());
    QVERIFY(!IsBlack(background));
    for (int Y = 0; Y < kPatternSide; ++Y)
      for (int X = 0; X < kPatternSide; ++X) QCOMPARE(Window().pb->Pixels(X, Y), background);
  }

  void tabOrderFollowsTheLayout() {
    QStringList order;
    QWidget* widget = Window().Button1;
    do {
      if (widget->parentWidget() == window_.get() && (widget->focusPolicy() & Qt::TabFocus))
        order << widget->objectName();
      widget = widget->nextInFocusChain();
    } while (widget != Window().Button1);
    QStringList expected = {"Button1", "Button2", "Chart1",    "e1",
                            "Button3", "Button4", "TrackBar1", "Button5"};
    QCOMPARE(order, expected);
  }

  void recognitionBeforeTrainingGivesZerosAndPatternZero() {
    Click(Window().Button2);
    QCOMPARE(ChartPoints(), (QList<QPointF>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
    QCOMPARE(Window().windowTitle(), QString("0"));
    QCOMPARE(Window().Image1->Picture(), DecodedImage("0.bmp"));
    QVERIFY(errors_->Texts().isEmpty());
    QVERIFY(Window().Button1->isEnabled());
  }

  void trainingClearsTheAreaAndDisablesTraining() {
    Stroke({{10, 10}, {20, 10}});
    Click(Window().Button1);
    QVERIFY(errors_->Texts().isEmpty());
    QVERIFY(!Window().Button1->isEnabled());
    QImage white(kPatternSide, kPatternSide, QImage::Format_RGB32);
    white.fill(Qt::white);
    QCOMPARE(AreaImage(*Window().pb), white);
    Click(Window().Button1);  // a disabled button ignores the click
    QVERIFY(!Window().Button1->isEnabled());
  }

  // An untouched white area scores 5000 minus each reference's black pixels.
  void recognitionOfTheWhiteAreaAfterTraining() {
    Click(Window().Button1);
    Click(Window().Button2);
    for (int k = 0; k < kPrototypeCount; ++k) {
      const float expected =
          5000.0f - static_cast<float>(BlackPixelsInFile(PatternImagePath(std::to_string(k))));
      QCOMPARE(Prototypes[k].Output, expected);
    }
    QCOMPARE(ChartPoints().size(), kPrototypeCount);
    for (int k = 0; k < kPrototypeCount; ++k) {
      QCOMPARE(ChartPoints()[k].x(), double(k));
      QCOMPARE(ChartPoints()[k].y(), double(Competitors[k].Value));
    }
    QCOMPARE(Window().windowTitle(), QString::number(SelectWinner()));
  }

  // Gestures on a cleared area: 3 x 3 squares at the positions moves report while a button
  // is held, no line joining them, nothing for a press alone or for moves without a button,
  // and only what lies inside the area when the pointer leaves it with the button held.
  void gesturesDrawSquaresAtMovePositions_data() {
    QTest::addColumn<bool>("held");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<int>("blackCount");
    QTest::addColumn<QList<QPoint>>("black");
    QTest::addColumn<QList<QPoint>>("notBlack");
    QList<QPoint> sweep;
    for (int x = 10; x < 90; x += 5) sweep << QPoint(x, 40);
    QTest::newRow("press without moving")
        << true << QList<QPoint>{} << 0 << QList<QPoint>{} << QList<QPoint>{{50, 50}};
    QTest::newRow("moves without a button")
        << false << sweep << 0 << QList<QPoint>{} << QList<QPoint>{{10, 40}, {85, 40}};
    QTest::newRow("stroke of two positions")
        << true << QList<QPoint>{{20, 30}, {40, 30}} << 18
        << QList<QPoint>{{19, 29}, {21, 31}, {20, 30}, {39, 29}, {41, 31}}
        << QList<QPoint>{{30, 30}, {18, 28}, {22, 32}};
    // x 97..99 on rows 49..51, and the corner (0, 0)-(0, 1) from the move to (-1, 0).
    QTest::newRow("across the edge")
        << true
        << QList<QPoint>{{98, 50}, {99, 50}, {100, 50}, {101, 50}, {140, 50}, {-1, 0}, {-30, -30}}
        << 9 + 2 << QList<QPoint>{{99, 51}, {97, 49}, {0, 0}, {0, 1}} << QList<QPoint>{{96, 50}};
  }
  void gesturesDrawSquaresAtMovePositions() {
    QFETCH(bool, held);
    QFETCH(QList<QPoint>, moves);
    QFETCH(int, blackCount);
    QFETCH(QList<QPoint>, black);
    QFETCH(QList<QPoint>, notBlack);
    Click(Window().Button3);
    const QPoint start = moves.isEmpty() ? QPoint(50, 50) : moves.front();
    if (held) {
      QTest::mousePress(Window().pb, Qt::LeftButton, {}, start);
      QVERIFY(DrawingActive);
    }
    for (const QPoint& p : moves) QTest::mouseMove(Window().pb, p);
    if (held)
      QTest::mouseRelease(Window().pb, Qt::LeftButton, {}, moves.isEmpty() ? start : moves.back());
    QVERIFY(!DrawingActive);
    QCOMPARE(BlackPixels(*Window().pb), blackCount);
    for (const QPoint& p : black)
      QVERIFY2(IsBlack(Window().pb->Pixels(p.x(), p.y())),
               qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint& p : notBlack)
      QVERIFY2(!IsBlack(Window().pb->Pixels(p.x(), p.y())),
               qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
  }

  void clearingFillsTheAreaWhite() {
    Stroke({{5, 5}, {95, 95}});
    Click(Window().Button3);
    for (int Y = 0; Y < kPatternSide; ++Y)
      for (int X = 0; X < kPatternSide; ++X) QCOMPARE(Window().pb->Pixels(X, Y), clWhite);
  }

  void loadingSampleTwoThenRecognizingGivesTwo() {
    Click(Window().Button1);
    Stroke({{10, 10}, {90, 90}});
    TypeSampleName("2");
    Click(Window().Button4);
    QCOMPARE(AreaImage(*Window().pb), PatternBlockOf("Picture/2.bmp"));
    Click(Window().Button2);
    QCOMPARE(Prototypes[2].Output, kSaturation);
    QCOMPARE(Window().windowTitle(), QString("2"));
    QCOMPARE(Window().Image1->Picture(), DecodedImage("2.bmp"));
    QVERIFY(errors_->Texts().isEmpty());
  }

  // The edit text is used exactly as typed: empty, with spaces, in Cyrillic.
  void loadingSamplesByAnyName_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("spaces") << " my sample ";
    QTest::newRow("cyrillic") << QString::fromUtf8("образец");
  }
  void loadingSamplesByAnyName() {
    QFETCH(QString, name);
    const std::string path = PatternImagePath(name.toStdString());
    WriteFileBytes(path, EncodeBmp24(RenderStrokes(DigitStrokes(4), 1.0, 3, 0)));
    TypeSampleName(name);
    QCOMPARE(Window().e1->text(), name);
    Click(Window().Button4);
    QVERIFY(errors_->Texts().isEmpty());
    QCOMPARE(AreaImage(*Window().pb), PatternBlockOf(path));
  }

  // Where the sample is smaller than the area the rest turns white; nothing of the drawing
  // before stays.
  void loadingASmallSampleLeavesTheRestWhite() {
    Stroke({{80, 80}, {90, 90}});
    WriteFileBytes("Picture/small.bmp",
                   EncodeBmp24(TImage{30, 20, std::vector<TColor>(600, clBlack)}));
    TypeSampleName("small");
    Click(Window().Button4);
    QCOMPARE(BlackPixels(*Window().pb), 600);
    QVERIFY(IsBlack(Window().pb->Pixels(29, 19)));
    QCOMPARE(Window().pb->Pixels(30, 19), clWhite);
    QCOMPARE(Window().pb->Pixels(85, 85), clWhite);
  }

  // A sample and a result picture far larger than what they go to: the sample's top-left block
  // fills the area, the picture box shows and keeps only the top-left it has room for.
  void largeFilesGiveTheirTopLeft() {
    TImage large{1200, 900, std::vector<TColor>(1200 * 900, clWhite)};
    for (int Y = 0; Y < large.Height; ++Y)
      for (int X = 0; X < large.Width; ++X)
        if ((X + 2 * Y) % 7 == 0)
          large.Pixels[static_cast<std::size_t>(Y) * large.Width + X] = clBlack;
    const std::vector<std::uint8_t> bytes = EncodeBmp24(large);
    WriteFileBytes("Picture/large.bmp", bytes);
    WriteFileBytes("0.bmp", bytes);
    TypeSampleName("large");
    Click(Window().Button4);
    QVERIFY(errors_->Texts().isEmpty());
    QCOMPARE(AreaImage(*Window().pb), PatternBlockOf("Picture/large.bmp"));
    Click(Window().Button2);  // untrained: pattern 0 wins
    QCOMPARE(Window().windowTitle(), QString("0"));
    const QImage shown = Window().Image1->Picture();
    QCOMPARE(shown.size(), Window().Image1->size());
    const QImage whole = ToQImage(large);
    QCOMPARE(shown, whole.copy(QRect(QPoint(0, 0), shown.size())));
  }

  void drawingSurvivesRepainting() {
    Stroke({{10, 10}, {12, 12}, {50, 60}, {99, 99}});
    Window().hide();
    Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    const QPixmap shown = Window().pb->grab();
    const qreal scale = shown.devicePixelRatio();
    const QImage screen = shown.toImage();
    QCOMPARE(screen.size(), QSize(kPatternSide, kPatternSide) * scale);
    // Each pattern pixel is drawn as a whole block of screen pixels of its own colour.
    for (int y = 0; y < screen.height(); ++y) {
      for (int x = 0; x < screen.width(); ++x) {
        const int X = static_cast<int>(x / scale), Y = static_cast<int>(y / scale);
        if (ToTColor(screen.pixel(x, y)) != Window().pb->Pixels(X, Y))
          QFAIL(qPrintable(QString("screen pixel %1,%2 differs from area pixel %3,%4")
                               .arg(x)
                               .arg(y)
                               .arg(X)
                               .arg(Y)));
      }
    }
  }

  // The pointer lands on the pattern pixel under it, at any screen density: positions are
  // in the area's own units.
  void pointerLandsOnThePixelUnderIt() {
    Click(Window().Button3);
    QTest::mousePress(Window().pb, Qt::LeftButton, {}, QPoint(30, 60));
    QMouseEvent move(QEvent::MouseMove, QPointF(70.75, 20.25),
                     Window().pb->mapToGlobal(QPointF(70.75, 20.25)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Window().pb, &move);
    QTest::mouseRelease(Window().pb, Qt::LeftButton, {}, QPoint(70, 20));
    QCOMPARE(BlackPixels(*Window().pb), 9);
    QVERIFY(IsBlack(Window().pb->Pixels(69, 19)));
    QVERIFY(IsBlack(Window().pb->Pixels(71, 21)));
  }

  void failedTrainingKeepsWhatItDid() {
    TRasterCanvas allBlack(kPatternSide, kPatternSide, clBlack);
    for (int k = 0; k < kPrototypeCount; ++k) StorePrototype(k, allBlack);
    std::filesystem::remove("Picture/4.bmp");
    Stroke({{50, 50}, {60, 60}});
    const QImage drawing = AreaImage(*Window().pb);

    Click(Window().Button1);
    QCOMPARE(
        errors_->Texts(),
        QStringList{QString::fromStdString(OpenErrorText(folder_->FullPath("Picture/4.bmp")))});
    QCOMPARE(errors_->Titles(), QStringList{QCoreApplication::applicationName()});
    for (int k = 0; k < 4; ++k)
      QCOMPARE(Prototypes[k].Weights[0], kWeightNotBlack);  // replaced: white corner
    for (int k = 4; k < kPrototypeCount; ++k)
      QCOMPARE(Prototypes[k].Weights[0], kWeightBlack);  // kept
    QCOMPARE(AreaImage(*Window().pb), drawing);
    QVERIFY(Window().Button1->isEnabled());
    QVERIFY(Window().isVisible());
  }

  void failedLoadLeavesTheAreaUnchanged_data() {
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << QByteArray() << QString::fromStdString(OpenErrorText("%1"));
    QTest::newRow("not a bitmap") << QByteArray("GIF89a, not a bitmap")
                                  << "Bitmap image is not valid%1";
    QTest::newRow("cut short") << QByteArray(
                                      "BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00",
                                      16)
                               << "Stream read error%1";
  }
  void failedLoadLeavesTheAreaUnchanged() {
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    if (!content.isEmpty()) WriteFileBytes("Picture/broken.bmp", {content.begin(), content.end()});
    Stroke({{30, 30}, {31, 60}});
    const QImage drawing = AreaImage(*Window().pb);
    TypeSampleName("broken");
    Click(Window().Button4);
    // Only the open error names the file.
    const QString path = QString::fromStdString(folder_->FullPath("Picture/broken.bmp"));
    QCOMPARE(errors_->Texts(), QStringList{error.arg(content.isEmpty() ? path : QString())});
    QCOMPARE(AreaImage(*Window().pb), drawing);
  }

  void missingResultPictureAfterChartAndCaption() {
    Click(Window().Button1);
    TypeSampleName("2");
    Click(Window().Button4);
    Click(Window().Button2);
    QCOMPARE(Window().windowTitle(), QString("2"));
    const QImage shown = Window().Image1->Picture();
    const QList<QPointF> before = ChartPoints();

    std::filesystem::remove("3.bmp");
    TypeSampleName("3");
    Click(Window().Button4);
    Click(Window().Button2);
    QCOMPARE(errors_->Texts(),
             QStringList{QString::fromStdString(OpenErrorText(folder_->FullPath("3.bmp")))});
    QCOMPARE(Window().windowTitle(), QString("3"));
    QVERIFY(ChartPoints() != before);
    QCOMPARE(ChartPoints()[3].y(), double(Competitors[3].Value));
    QCOMPARE(Window().Image1->Picture(), shown);
  }

  // The chart: no legend, title or zoom, no margins, white; one red line without markers or
  // labels, and axes that take in every point, negative ones included.
  void chartFitsItsPoints() {
    QChart* chart = Window().Chart1->chart();
    QVERIFY(!chart->legend()->isVisible());
    QVERIFY(chart->title().isEmpty());
    QCOMPARE(chart->margins(), QMargins());
    QCOMPARE(chart->backgroundBrush().color(), QColor(Qt::white));
    QCOMPARE(Window().Chart1->rubberBand(), QChartView::NoRubberBand);
    QCOMPARE(Window().Series1->pen().color(), QColor(Qt::red));
    QVERIFY(!Window().Series1->pointsVisible());
    QVERIFY(!Window().Series1->pointLabelsVisible());

    Click(Window().Button1);
    TypeSampleName("4");
    Click(Window().Button4);
    Click(Window().Button2);
    QCOMPARE(Window().windowTitle(), QString("4"));
    auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    QVERIFY(x && y);
    QCOMPARE(x->min(), 0.0);
    QCOMPARE(x->max(), 5.0);
    double low = 0, high = 0;
    for (QPointF p : ChartPoints()) {
      low = std::min(low, p.y());
      high = std::max(high, p.y());
    }
    QVERIFY2(high > 10000 && low < -10000, "outputs reach tens of thousands both ways");
    QVERIFY(y->min() <= low && y->max() >= high);
    QVERIFY2(y->max() - y->min() < 3 * (high - low), "the axis is fitted, not just large");
  }

  // A recognition that moves every point and refits the axes paints the chart once.
  void chartIsPaintedOncePerRecognition() {
    Click(Window().Button1);
    TypeSampleName("3");
    Click(Window().Button4);
    Click(Window().Button2);
    QTest::qWait(50);
    TypeSampleName("4");
    Click(Window().Button4);
    QTest::qWait(50);
    struct TPaintCounter : QObject {
      int paints = 0;
      bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
      }
    } counter;
    Window().Chart1->viewport()->installEventFilter(&counter);
    const double before =
        Window().Chart1->chart()->axes(Qt::Vertical).value(0)->property("max").toDouble();
    Click(Window().Button2);
    QTest::qWait(200);
    QVERIFY2(
        Window().Chart1->chart()->axes(Qt::Vertical).value(0)->property("max").toDouble() != before,
        "the axis was refitted");
    QCOMPARE(counter.paints, 1);
  }

  // All six outputs equal still get an axis with room above and below them.
  void chartDrawsSixEqualOutputs() {
    Click(Window().Button2);
    QChart* chart = Window().Chart1->chart();
    auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    QVERIFY(x && y);
    QCOMPARE(x->min(), 0.0);
    QCOMPARE(x->max(), 5.0);
    QVERIFY2(y->min() < 0 && y->max() > 0, "the zero line lies inside the axis");
    QVERIFY2(y->max() - y->min() <= 2, "the axis is fitted around the equal values");
  }

  // Resting the pointer on a point tells its pattern, its similarity score and its output;
  // away from every point there is no tip.
  void chartPointsTellTheirNumbers() {
    Click(Window().Button1);
    TypeSampleName("4");
    Click(Window().Button4);
    Click(Window().Button2);
    TChartView& view = *Window().Chart1;
    QChart* chart = view.chart();
    for (int k = 0; k < kPrototypeCount; ++k) {
      const QPointF point(k, Competitors[k].Value);
      const QPoint at = view.mapFromScene(chart->mapToPosition(point, Window().Series1));
      const auto russian = [](float value) {
        return QString::fromStdString(RussianNotation(ShortestPositional(value)));
      };
      const QString expected = QString::fromUtf8("Образ %1\nСходство: %2\nВыход: %3")
                                   .arg(k)
                                   .arg(russian(Prototypes[k].Output))
                                   .arg(russian(Competitors[k].Value));
      QCOMPARE(view.PointTipAt(at + QPoint(3, -2)), expected);
      if (k == 4) {
        QHelpEvent rest(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(view.viewport(), &rest);
        QTRY_VERIFY(QToolTip::isVisible());
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        QCOMPARE(shown.toPlainText(), expected);
      }
    }
    QCOMPARE(Prototypes[4].Output, kSaturation);
    QVERIFY(view.PointTipAt(QPoint(view.viewport()->width() / 2 + 25, 2)).isEmpty());
    // The tip reads as Russian is written: no C notation is left in it.
    const QPoint at =
        view.mapFromScene(chart->mapToPosition(QPointF(0, Competitors[0].Value), Window().Series1));
    const QString tip = view.PointTipAt(at);
    QVERIFY2(Competitors[0].Value < -1000, "pattern 0 loses to pattern 4 by thousands");
    QVERIFY2(tip.contains(QChar(0x2212)) && !tip.contains('-') && !tip.contains('.'),
             qPrintable(tip));
  }

  // A point's tip can be read: as the style paints it, its text stands out from its background
  // by a contrast ratio of at least 4.5 to 1.
  void chartTipsCanBeRead() {
    Click(Window().Button2);
    TChartView& view = *Window().Chart1;
    const QPoint at = view.mapFromScene(
        view.chart()->mapToPosition(QPointF(2, Competitors[2].Value), Window().Series1));
    QHelpEvent rest(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &rest);
    QTRY_VERIFY(QToolTip::isVisible());
    QWidget* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->inherits("QTipLabel") && widget->isVisible()) tip = widget;
    QVERIFY(tip);
    // Inside the style's frame, which is drawn in the text's colour and would stand out however
    // the text is drawn: the background is the colour most of it shows; the text, the one that
    // differs most.
    const int frame = tip->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, tip);
    const QImage shown = tip->grab(tip->rect().adjusted(frame, frame, -frame, -frame))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) ++counts[shown.pixel(x, y)];
    const QRgb background =
        std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
          return a.second < b.second;
        })->first;
    QRgb text = background;
    for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it)
      if (ContrastRatio(*it, background) > ContrastRatio(text, background)) text = *it;
    const qreal contrast = ContrastRatio(text, background);
    QVERIFY2(contrast >= kReadableContrast, qPrintable(QString("%1 on %2: %3")
                                                           .arg(QColor(text).name())
                                                           .arg(QColor(background).name())
                                                           .arg(contrast)));
    QToolTip::hideText();
  }

  // The outputs' axis is labelled in Russian notation at round values that take in every point.
  void chartAxisLabelsAreRussian() {
    Click(Window().Button1);
    TypeSampleName("4");
    Click(Window().Button4);
    Click(Window().Button2);
    auto* y = qobject_cast<QCategoryAxis*>(Window().Chart1->chart()->axes(Qt::Vertical).value(0));
    QVERIFY(y);
    const QStringList labels = y->categoriesLabels();
    QVERIFY(labels.size() >= 3);
    QCOMPARE(y->endValue(labels.front()), y->min());
    QCOMPARE(y->endValue(labels.back()), y->max());
    bool negative = false;
    for (const QString& label : labels) {
      QVERIFY2(!label.contains('-') && !label.contains('.') && !label.contains('e'),
               qPrintable(label));
      negative = negative || label.startsWith(QChar(0x2212));
      // Each label names its own value, thin spaces and all.
      QString c = label;
      c.replace(QChar(0x2212), '-').remove(QChar(0x2009)).replace(',', '.');
      QCOMPARE(c.toDouble(), y->endValue(label));
    }
    QVERIFY(negative);
  }

  // Every axis label the chart draws lies whole inside the view, before the first recognition
  // (when the outputs' axis is there already, as for six zeros) and after one.
  void chartLabelsAreWhole() {
    const auto labels = [this] {
      TChartView& view = *Window().Chart1;
      QList<QRect> shown;
      for (QGraphicsItem* item : view.scene()->items()) {
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().isEmpty()) continue;
        // The text's own extent, without the document's margin around it.
        const qreal margin = text->document()->documentMargin();
        const QRectF inked = text->boundingRect().marginsRemoved({margin, margin, margin, margin});
        shown << view.mapFromScene(text->mapToScene(inked)).boundingRect();
      }
      return shown;
    };
    auto* y = qobject_cast<QCategoryAxis*>(Window().Chart1->chart()->axes(Qt::Vertical).value(0));
    QVERIFY(y);
    QCOMPARE(y->categoriesLabels().size(), 5);
    QCOMPARE(y->min(), -1.0);
    QCOMPARE(y->max(), 1.0);
    for (const bool recognized : {false, true}) {
      if (recognized) {
        Click(Window().Button1);
        TypeSampleName("4");
        Click(Window().Button4);
        Click(Window().Button2);
        QCOMPARE(Window().windowTitle(), QString("4"));
      }
      QTest::qWait(20);
      const QList<QRect> shown = labels();
      QVERIFY2(shown.size() >= kPrototypeCount + 5, qPrintable(QString::number(shown.size())));
      const QRect view = Window().Chart1->viewport()->rect();
      for (const QRect& label : shown)
        QVERIFY2(view.contains(label), qPrintable(QString("%1,%2 %3 x %4 after recognizing: %5")
                                                      .arg(label.x())
                                                      .arg(label.y())
                                                      .arg(label.width())
                                                      .arg(label.height())
                                                      .arg(recognized)));
    }
  }

  // The patterns' axis is there before the first recognition, as it is after one: a grid line
  // and a whole number for each pattern, 0 to 5 from left to right.
  void patternAxisNamesEachPatternFromTheStart() {
    TChartView& view = *Window().Chart1;
    // The labels drawn below the plot and not left of it, left to right: the outputs' lowest
    // label is centred on the plot's bottom edge, left of the plot.
    const auto shownLabels = [&view] {
      const QRectF plot = view.chart()->mapToScene(view.chart()->plotArea()).boundingRect();
      QMap<qreal, QString> byPlace;
      for (QGraphicsItem* item : view.scene()->items()) {
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().isEmpty()) continue;
        const QPointF centre = text->mapToScene(text->boundingRect().center());
        if (centre.y() > plot.bottom() && centre.x() >= plot.left() - 1)
          byPlace.insert(centre.x(), text->toPlainText());
      }
      return byPlace.values();
    };
    const QStringList numbers = {"0", "1", "2", "3", "4", "5"};
    QTest::qWait(20);
    QCOMPARE(shownLabels(), numbers);
    Click(Window().Button1);
    TypeSampleName("4");
    Click(Window().Button4);
    Click(Window().Button2);
    QTest::qWait(20);
    QCOMPARE(shownLabels(), numbers);
  }

  // The drawing area has a frame around it, outside its pixels, before it is first cleared:
  // what the area shows and what recognition reads stay the window's background.
  void drawingAreaHasAFrameOutsideItsPixels() {
    const QImage window = Window().grab().toImage();
    const qreal density = window.devicePixelRatio();
    const QRgb background = Window().palette().color(QPalette::Window).rgb();
    const QRect area = Window().pb->geometry();
    const auto at = [&](int x, int y) {
      return window.pixel(static_cast<int>(x * density), static_cast<int>(y * density)) & 0xffffff;
    };
    // Within the 3 pixels the layout leaves free on each side, something that is not the
    // background.
    const QPoint middle = area.center();
    for (const QPoint& outward : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
      const QPoint edge(outward.x() < 0   ? area.left()
                        : outward.x() > 0 ? area.right()
                                          : middle.x(),
                        outward.y() < 0   ? area.top()
                        : outward.y() > 0 ? area.bottom()
                                          : middle.y());
      bool framed = false;
      for (int d = 1; d <= 3; ++d) {
        const QPoint p = edge + d * outward;
        framed = framed || at(p.x(), p.y()) != (background & 0xffffff);
      }
      QVERIFY2(
          framed,
          qPrintable(
              QString("no frame beside the area towards %1,%2").arg(outward.x()).arg(outward.y())));
    }
    QCOMPARE(at(area.left(), area.top()), background & 0xffffff);
    QCOMPARE(at(area.right(), area.bottom()), background & 0xffffff);
    QCOMPARE(AreaImage(*Window().pb).pixel(0, 0), background | 0xff000000);
    QCOMPARE(BlackPixels(*Window().pb), 0);
  }

  // Focus on the chart shows on the screen.
  void chartShowsItsFocus() {
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    Window().Button2->setFocus();
    const QImage without = Window().Chart1->grab().toImage();
    QTest::keyClick(Window().Button2, Qt::Key_Tab);
    QVERIFY(Window().Chart1->hasFocus());
    const QImage with = Window().Chart1->grab().toImage();
    QVERIFY2(with != without, "focus changes how the chart looks");
    QTest::keyClick(Window().Chart1, Qt::Key_Tab);
    QVERIFY(Window().e1->hasFocus());
    QCOMPARE(Window().Chart1->grab().toImage(), without);
  }

  // Buttons held on the chart in any chord, also after leaving it, draw nothing there and
  // break nothing.
  void buttonChordsOnTheChartAreHarmless() {
    QWidget* chart = Window().Chart1->viewport();
    const QPoint onChart(200, 100);
    const QPoint overArea = chart->mapFromGlobal(Window().pb->mapToGlobal(QPoint(50, 50)));
    for (Qt::MouseButton second : {Qt::MiddleButton, Qt::RightButton, Qt::LeftButton}) {
      QTest::mousePress(chart, Qt::LeftButton, {}, onChart);
      QTest::mouseMove(chart, overArea);
      QTest::mousePress(chart, second, {}, overArea);
      QTest::mouseRelease(chart, second, {}, overArea);
      QTest::mouseRelease(chart, Qt::LeftButton, {}, overArea);
      QTest::mouseDClick(chart, second, {}, onChart);
    }
    QVERIFY(!DrawingActive);
    Click(Window().Button2);
    QCOMPARE(Window().windowTitle(), QString("0"));
  }

  // The message box: a close box only, and a typical path on one line where the screen has
  // room for it; on a narrower screen the text wraps to fit.
  void messageBoxKeepsATypicalPathOnOneLine() {
    const QString path = "/home/someone/" + QString(51, QChar(0x70)) + "/Picture/ab.bmp";
    QCOMPARE(path.size(), 80);
    const QString text = "Cannot open file \"" + path + "\". No such file or directory";
    TMessageBox box(window_.get(), "neltneuro", text);
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(box.windowTitle(), QString("neltneuro"));
    QCOMPARE(box.Text(), text);
    const int lineWidth = box.fontMetrics().horizontalAdvance(text);

    box.FitInto(QSize(1280, 1024));
    QVERIFY(!box.TextWraps());
    QVERIFY(box.sizeHint().width() > lineWidth);
    QVERIFY(box.sizeHint().width() <= 1280);

    // Room for the path but not for the reason after it.
    const int narrow = box.fontMetrics().horizontalAdvance("Cannot open file \"" + path + "\".") +
                       (box.sizeHint().width() - lineWidth);
    box.FitInto(QSize(narrow, 1024));
    QVERIFY(box.TextWraps());
    QVERIFY(box.sizeHint().width() <= narrow);
    QVERIFY(box.findChild<QTextEdit*>("text")->height() >= 2 * box.fontMetrics().lineSpacing());
  }

  // However long the name, the box stays inside the room it has, and all its text can be read:
  // wrapped, and where it is taller than the room, scrolled.
  void messageBoxStaysInsideItsRoom_data() {
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("130 characters") << 130 << false;
    QTest::newRow("32767 characters") << 32767 << true;
  }
  void messageBoxStaysInsideItsRoom() {
    QFETCH(int, nameLength);
    QFETCH(bool, scrolls);
    const QString text = "Cannot open file \"/tmp/Picture/" + QString(nameLength, QChar(0x78)) +
                         ".bmp\". No such file or directory";
    const QSize room(640 - 2, 512 - 30);
    TMessageBox box(window_.get(), "neltneuro", text);
    box.FitInto(room);
    QVERIFY(box.TextWraps());
    QCOMPARE(box.TextScrolls(), scrolls);
    QVERIFY2(
        box.sizeHint().width() <= room.width() && box.sizeHint().height() <= room.height(),
        qPrintable(QString("%1 x %2").arg(box.sizeHint().width()).arg(box.sizeHint().height())));
    QCOMPARE(box.Text(), text);
    // The whole text, wrapped to the width shown, is taller than what shows where it scrolls,
    // and all of it is shown where it does not.
    auto* shown = box.findChild<QTextEdit*>("text");
    shown->document()->setTextWidth(shown->width());
    const qreal whole = shown->document()->size().height();
    QVERIFY(whole > 2 * box.fontMetrics().lineSpacing());
    QCOMPARE(whole > shown->height(), scrolls);
  }

  // Shown for real, every line of the text is in sight at once: no scroll bar takes the text's
  // width, and the box is as tall as the lines it wraps to.
  void messageBoxShowsTheWholeText_data() {
    QTest::addColumn<int>("nameLength");
    QTest::newRow("a typical path") << 20;
    QTest::newRow("a path wider than the screen") << 400;
  }
  void messageBoxShowsTheWholeText() {
    QFETCH(int, nameLength);
    const QString text = "Cannot open file \"/home/someone/documents/" +
                         QString(nameLength, QChar(0x71)) +
                         "/Picture/abc.bmp\". No such file or directory";
    TMessageBox box(window_.get(), "neltneuro", text);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::qWait(20);
    QVERIFY(!box.TextScrolls());
    auto* shown = box.findChild<QTextEdit*>("text");
    QVERIFY(!shown->verticalScrollBar()->isVisible());
    QCOMPARE(shown->viewport()->width(), shown->width());
    QCOMPARE(shown->verticalScrollBar()->maximum(), 0);
    QVERIFY(shown->document()->size().height() <= shown->viewport()->height());
    const auto lines = std::lround(shown->document()->documentLayout()->documentSize().height() /
                                   box.fontMetrics().lineSpacing());
    QCOMPARE(lines > 1, box.TextWraps());
    QCOMPARE(box.TextWraps(), nameLength > 100);
  }

  // Shown for real, the box's whole frame lies on the screen, whatever the screen's size.
  void messageBoxOpensOnTheScreen() {
    const QString text = "Cannot open file \"/tmp/Picture/" + QString(32767, QChar(0x78)) +
                         ".bmp\". No such file or directory";
    TMessageBox box(window_.get(), "neltneuro", text);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect available = box.screen()->availableGeometry();
    QVERIFY2(available.contains(box.frameGeometry()),
             qPrintable(QString("%1,%2 %3 x %4")
                            .arg(box.frameGeometry().x())
                            .arg(box.frameGeometry().y())
                            .arg(box.frameGeometry().width())
                            .arg(box.frameGeometry().height())));
    auto* shown = box.findChild<QTextEdit*>("text");
    QTRY_COMPARE(shown->verticalScrollBar()->maximum() > 0, box.TextScrolls());
  }

  // The box of each error loading a sample raises, shown for real: its whole frame lies in the
  // screen's available area, a 180-character name broken where it must be; it is wide enough
  // for a title bar as Qt lays one out, with an icon and minimize, maximize and close buttons,
  // to hold its caption in bold after a short text too (the program's name, here the tests'
  // own); and it shows and copies the error's text exactly.
  void messageBoxFitsWithItsCaptionWhole_data() {
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QByteArray>("content");  // empty: no file at all
    const QByteArray cut("BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00", 16);
    QTest::newRow("a 180-character missing name") << QString(180, QChar(0x78)) << QByteArray();
    QTest::newRow("cut short") << "cut" << cut;
    QTest::newRow("not a bitmap") << "gif" << QByteArray("GIF89a, not a bitmap");
  }
  void messageBoxFitsWithItsCaptionWhole() {
    QFETCH(QString, sample);
    QFETCH(QByteArray, content);
    if (!content.isEmpty())
      WriteFileBytes("Picture/" + sample.toStdString() + ".bmp", {content.begin(), content.end()});
    TypeSampleName(sample);
    Click(Window().Button4);
    QCOMPARE(errors_->Texts().size(), 1);
    const QString text = errors_->Texts().front();
    const QString title = errors_->Titles().front();
    TMessageBox box(window_.get(), title, text);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    const QRect frame = box.frameGeometry();
    const QRect available = box.screen()->availableGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QString("%1,%2 %3 x %4 in %5 x %6")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())
                                                       .arg(available.width())
                                                       .arg(available.height())));
    QStyleOptionTitleBar bar;
    bar.initFrom(&box);
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    bar.subControls = QStyle::SC_All;
    bar.text = title;
    bar.rect =
        QRect(0, 0, frame.width(), box.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &box));
    const int label =
        box.style()
            ->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, &box)
            .width();
    QFont bold = QApplication::font("QTitleBar");
    bold.setBold(true);
    const int caption = QFontMetrics(bold).horizontalAdvance(title);
    QVERIFY2(label >= caption,
             qPrintable(QString("%1 px for a caption of %2").arg(label).arg(caption)));

    QCOMPARE(box.Text(), text);
    auto* shown = box.findChild<QTextEdit*>("text");
    shown->setFocus();
    shown->selectAll();
    QTest::keyClick(shown, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
  }

  // The window keeps its place and size where they fit the screen; where they do not, its
  // frame is moved onto the screen and the chart alone gives up room.
  void keepsItsFrameOnTheScreen() {
    const QRect available = Window().screen()->availableGeometry();
    const QRect layout(QPoint(192, 114), QSize(688, 453));
    const QMargins frame = Window().windowHandle()->frameMargins();
    QVERIFY(available.contains(Window().frameGeometry()));
    if (available.contains(QRect(layout.topLeft(), layout.size().grownBy(frame)))) {
      QCOMPARE(Window().pos(), layout.topLeft());
      QCOMPARE(Window().size(), layout.size());
      QCOMPARE(Window().Chart1->size(), QSize(553, 337));
    } else {
      QVERIFY(Window().width() < layout.width());
      QCOMPARE(Window().Chart1->pos(), QPoint(120, 8));
      QCOMPARE(Window().Chart1->width(), Window().width() - 120 - 15);
    }
    for (QWidget* control :
         {static_cast<QWidget*>(Window().Button1), static_cast<QWidget*>(Window().pb),
          static_cast<QWidget*>(Window().Image1), static_cast<QWidget*>(Window().Button4)})
      QVERIFY(QRect(QPoint(), Window().size()).contains(control->geometry()));
    QCOMPARE(Window().Image1->geometry(), QRect(8, 304, 105, 105));
  }

  // Where the frame does not fit it moves in, and where the area is smaller the client
  // shrinks; a frame that fits stays as it is.
  void frameIsKeptInTheArea_data() {
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("kept");
    const QRect screen(0, 0, 1024, 768);
    QTest::newRow("fits") << QRect(196, 138, 688, 453) << screen << QRect(196, 138, 688, 453);
    QTest::newRow("off the right edge")
        << QRect(500, 138, 688, 453) << screen << QRect(1024 - 4 - 688, 138, 688, 453);
    QTest::newRow("above the top") << QRect(10, 5, 300, 200) << screen << QRect(10, 20, 300, 200);
    // Frame 640 x 477: at the left edge, and as low as it was or the screen's bottom allows.
    QTest::newRow("wider than the area") << QRect(196, 138, 688, 453) << QRect(0, 0, 640, 512)
                                         << QRect(4, 512 - 477 + 20, 640 - 8, 453);
    QTest::newRow("larger both ways, second screen")
        << QRect(196, 138, 688, 453) << QRect(1024, 0, 400, 300)
        << QRect(1024 + 4, 20, 400 - 8, 300 - 24);
  }
  void frameIsKeptInTheArea() {
    QFETCH(QRect, client);
    QFETCH(QRect, available);
    QFETCH(QRect, kept);
    QCOMPARE(ClientKeptInArea(client, QMargins(4, 20, 4, 4), available), kept);
  }

  // Drawing ends once no button pressed on the area is held, though the release never reached
  // the area; a later move over it with no button draws nothing.
  void drawingEndsWhenTheButtonIsLostElsewhere_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("a move with no button") << "move";
    QTest::newRow("a modal window opens") << "modal";
    QTest::newRow("the window is deactivated") << "deactivate";
    QTest::newRow("the window is hidden") << "hide";
  }
  void drawingEndsWhenTheButtonIsLostElsewhere() {
    QFETCH(QString, how);
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    Click(Window().Button3);
    QTest::mousePress(Window().pb, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(DrawingActive);
    QWidget other;
    QDialog modal(window_.get());
    if (how == "move") {
      MoveWithoutButtons(QPoint(30, 30));
    } else if (how == "modal") {
      modal.setModal(true);
      modal.show();
      QVERIFY(QTest::qWaitForWindowExposed(&modal));
    } else if (how == "deactivate") {
      other.show();
      other.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&other));
    } else {
      Window().hide();
    }
    QVERIFY(!DrawingActive);
    modal.hide();
    Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    MoveWithoutButtons(QPoint(50, 50));
    MoveWithoutButtons(QPoint(60, 60));
    QCOMPARE(BlackPixels(*Window().pb), 0);
    // A new press draws again.
    Stroke({{70, 70}, {80, 80}});
    QCOMPARE(BlackPixels(*Window().pb), 18);
  }

  // Return and Enter press the focused button; in the edit box they press nothing.
  void enterPressesTheFocusedButtonOnly_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("trained");
    const QString untouched = kCaption;
    QTest::newRow("Return on Распознать") << "Button2" << int(Qt::Key_Return) << "0" << false;
    QTest::newRow("Enter on Распознать") << "Button2" << int(Qt::Key_Enter) << "0" << false;
    QTest::newRow("Return on Обучить") << "Button1" << int(Qt::Key_Return) << untouched << true;
    QTest::newRow("Return in the edit box") << "e1" << int(Qt::Key_Return) << untouched << false;
    QTest::newRow("Enter in the edit box") << "e1" << int(Qt::Key_Enter) << untouched << false;
    QTest::newRow("Return on the chart") << "Chart1" << int(Qt::Key_Return) << untouched << false;
  }
  void enterPressesTheFocusedButtonOnly() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, caption);
    QFETCH(bool, trained);
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    auto* target = Window().findChild<QWidget*>(focus);
    target->setFocus();
    QVERIFY(target->hasFocus());
    const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(target, Qt::Key(key), keypad);
    QCOMPARE(Window().windowTitle(), caption);
    QCOMPARE(!Window().Button1->isEnabled(), trained);
    QVERIFY(errors_->Texts().isEmpty());
  }

  // Qt's own texts that a user can reach are Russian, like the rest of the window.
  void contextMenusAreRussian() {
    std::unique_ptr<QMenu> menu(Window().e1->createStandardContextMenu());
    const QStringList texts = ActionTexts(*menu);
    QVERIFY(texts.size() >= 6);
    for (const QString& text : texts) QVERIFY2(HasCyrillicLetter(text), qPrintable(text));
  }

  // What a screen reader is given: each control's role and name, and after a recognition the
  // chart's six outputs and the picture's name.
  void controlsHaveRolesAndNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("e1") << "e1" << int(QAccessible::EditableText)
                        << QString::fromUtf8("Имя образца");
    QTest::newRow("pb") << "pb" << int(QAccessible::Canvas)
                        << QString::fromUtf8("Область рисования");
    QTest::newRow("Image1") << "Image1" << int(QAccessible::Graphic)
                            << QString::fromUtf8("Образ: изображения нет");
    QTest::newRow("Chart1") << "Chart1" << int(QAccessible::Chart)
                            << QString::fromUtf8("Выходы сети");
    QTest::newRow("Button2") << "Button2" << int(QAccessible::Button)
                             << QString::fromUtf8("Распознать");
  }
  void controlsHaveRolesAndNames() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(Window().findChild<QWidget*>(control));
    QVERIFY(accessible);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
  }
  void recognitionIsToldToAssistiveTechnology() {
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(Window().pb);
    Click(Window().Button3);
    QVERIFY(area->text(QAccessible::Description).endsWith(QString::fromUtf8("чёрных 0")));
    Click(Window().Button1);
    TypeSampleName("2");
    Click(Window().Button4);
    QVERIFY(area->text(QAccessible::Description)
                .endsWith(QString::fromUtf8("чёрных %1").arg(BlackPixels(*Window().pb))));
    Click(Window().Button2);
    const QString outputs =
        QAccessible::queryAccessibleInterface(Window().Chart1)->text(QAccessible::Description);
    for (int k = 0; k < kPrototypeCount; ++k)
      QVERIFY2(outputs.contains(QString::fromUtf8("образ %1: ").arg(k) +
                                QString::fromStdString(
                                    RussianNotation(ShortestPositional(Competitors[k].Value)))),
               qPrintable(outputs));
    QVERIFY2(outputs.startsWith(QString::fromUtf8("Выходы: победил образ 2, отрыв ")),
             qPrintable(outputs));
    QCOMPARE(QAccessible::queryAccessibleInterface(Window().Image1)->text(QAccessible::Name),
             QString::fromUtf8("Образ 2 (2.bmp)"));
  }

  // Before the first recognition the slider is there but has nothing to show: disabled, out of
  // the tab order (Tab goes on to the button after it), and saying so to the eye and to a
  // screen reader.
  void iterationSliderWaitsForARecognition() {
    QVERIFY(Window().TrackBar1->isVisible());
    QVERIFY(!IterationSlider()->isEnabled());
    const QString nothing = QString::fromUtf8("Итерации: распознавания ещё не было");
    QCOMPARE(IterationLabel(), nothing);
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(IterationSlider());
    QCOMPARE(slider->text(QAccessible::Name), nothing);
    QCOMPARE(slider->text(QAccessible::Description),
             QString::fromUtf8("Распознавания ещё не было"));
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    Window().Button4->setFocus();
    QTest::keyClick(Window().Button4, Qt::Key_Tab);
    QVERIFY(Window().Button5->hasFocus());
    QCOMPARE(Window().Series1->count(), 0);
  }

  // After a recognition the keys move the slider as on any desktop, and the chart, its tips and
  // what a screen reader hears show the six values as the exact model of the competition has
  // them after that many iterations; the caption and the picture stay the recognition's. Tab
  // reaches the slider after every other control of the recognizer's own, and goes on from it
  // to the button that opens the competition's course.
  void iterationSliderStepsThroughTheCompetition_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("iteration");
    QTest::newRow("none") << QList<int>{} << 50;
    QTest::newRow("Home") << QList<int>{Qt::Key_Home} << 0;
    QTest::newRow("Home, Right") << QList<int>{Qt::Key_Home, Qt::Key_Right} << 1;
    QTest::newRow("Left") << QList<int>{Qt::Key_Left} << 49;
    QTest::newRow("Down, Down") << QList<int>{Qt::Key_Down, Qt::Key_Down} << 48;
    QTest::newRow("Page Down") << QList<int>{Qt::Key_PageDown} << 40;
    QTest::newRow("Home, Page Up, Up")
        << QList<int>{Qt::Key_Home, Qt::Key_PageUp, Qt::Key_Up} << 11;
    QTest::newRow("Page Down six times, past the start") << QList<int>(6, Qt::Key_PageDown) << 0;
    QTest::newRow("Home, End") << QList<int>{Qt::Key_Home, Qt::Key_End} << 50;
    QTest::newRow("Right at the end") << QList<int>{Qt::Key_Right} << 50;
  }
  void iterationSliderStepsThroughTheCompetition() {
    QFETCH(QList<int>, keys);
    QFETCH(int, iteration);
    const TLayerValues scores = kNearTieScores[1];
    RecognizeWhiteScoring(scores);
    QCOMPARE(Window().windowTitle(), QString("3"));
    const QImage picture = Window().Image1->Picture();
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    Window().Button4->setFocus();
    QTest::keyClick(Window().Button4, Qt::Key_Tab);
    QVERIFY(IterationSlider()->hasFocus());
    for (int key : keys) QTest::keyClick(IterationSlider(), Qt::Key(key));

    QCOMPARE(Window().TrackBar1->Iteration(), iteration);
    const QString caption = QString::fromUtf8("Итерация %1 из 50").arg(iteration);
    const TLayerValues exact = ExactCompetitionHistory(scores)[iteration];
    // Who leads, said of the exact values under the slider, without hovering.
    const QString leader = LeaderText(exact, iteration == 50);
    QCOMPARE(IterationLabel(), caption + ": " + leader);
    QCOMPARE(ChartPoints().size(), kPrototypeCount);
    QStringList tips, heard;
    for (int k = 0; k < kPrototypeCount; ++k) {
      QCOMPARE(ChartPoints()[k].x(), double(k));
      QCOMPARE(std::bit_cast<std::uint32_t>(static_cast<float>(ChartPoints()[k].y())),
               std::bit_cast<std::uint32_t>(exact[k]));
      tips << QString::fromUtf8("Образ %1\nСходство: %2\n%3: %4")
                  .arg(k)
                  .arg(InRussian(scores[k]))
                  .arg(iteration == 50 ? QString::fromUtf8("Выход")
                                       : QString::fromUtf8("Итерация %1").arg(iteration))
                  .arg(InRussian(exact[k]));
      heard << QString::fromUtf8("образ %1: %2").arg(k).arg(InRussian(exact[k]));
    }
    QCOMPARE(ChartTips(), tips);
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(IterationSlider());
    QCOMPARE(int(slider->role()), int(QAccessible::Slider));
    QCOMPARE(slider->text(QAccessible::Name), caption);
    QCOMPARE(slider->text(QAccessible::Description), leader + "; " + heard.join("; "));
    QCOMPARE(slider->valueInterface()->currentValue().toInt(), iteration);
    const QString chart =
        QAccessible::queryAccessibleInterface(Window().Chart1)->text(QAccessible::Description);
    QCOMPARE(chart, QString::fromUtf8("%1: %2; %3")
                        .arg(iteration == 50 ? QString::fromUtf8("Выходы") : caption, leader,
                             heard.join("; ")));
    // The outputs' axis fitted around the values shown, as after a recognition.
    auto* y = qobject_cast<QCategoryAxis*>(Window().Chart1->chart()->axes(Qt::Vertical).value(0));
    QVERIFY(y);
    const auto [low, high] = std::minmax_element(exact.begin(), exact.end());
    QVERIFY(y->min() <= *low && y->max() >= *high);
    QVERIFY2(y->max() - y->min() < 3 * (*high - *low), "the axis is fitted to the values shown");
    QCOMPARE(Window().windowTitle(), QString("3"));
    QCOMPARE(Window().Image1->Picture(), picture);
    QTest::keyClick(IterationSlider(), Qt::Key_Tab);
    QVERIFY(Window().Button5->hasFocus());
  }

  // Back at the last iteration, and after a new recognition, the window shows what the
  // recognition itself showed, to the bit: points, tips and what a screen reader hears.
  void iterationFiftyIsTheRecognitionsOwnView() {
    Click(Window().Button1);
    TypeSampleName("4");
    Click(Window().Button4);
    Click(Window().Button2);
    const QList<QPointF> points = ChartPoints();
    const QStringList tips = ChartTips();
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(Window().Chart1);
    const QString name = chart->text(QAccessible::Name);
    const QString description = chart->text(QAccessible::Description);
    QCOMPARE(points[4].y(), double(Competitors[4].Value));
    for (const bool again : {false, true}) {
      IterationSlider()->setValue(12);
      QVERIFY(ChartPoints() != points);
      QVERIFY(ChartTips() != tips);
      if (again)
        Click(Window().Button2);
      else
        IterationSlider()->setValue(50);
      QCOMPARE(Window().TrackBar1->Iteration(), 50);
      QVERIFY2(IterationLabel().startsWith(
                   QString::fromUtf8("Итерация 50 из 50: победил образ 4, отрыв ")),
               qPrintable(IterationLabel()));
      QCOMPARE(ChartPoints(), points);
      QCOMPARE(ChartTips(), tips);
      QCOMPARE(chart->text(QAccessible::Name), name);
      QCOMPARE(chart->text(QAccessible::Description), description);
      QCOMPARE(Window().windowTitle(), QString("4"));
    }
  }

  // The slider lies under the chart, in the room the layout leaves there, whatever room the
  // screen gives the window: whole inside the window, its label and slider each as tall as they
  // ask to be, the longest label whole, and clear of every other control.
  void iterationSliderLiesInTheFreeSpace() {
    const QRect client(QPoint(), Window().size());
    const QRect bar = Window().TrackBar1->geometry();
    QVERIFY(client.contains(bar));
    QCOMPARE(bar.left(), Window().Chart1->x());
    QCOMPARE(bar.width(), Window().Chart1->width());
    QVERIFY(bar.top() > Window().Chart1->geometry().bottom());
    for (QWidget* control : Window().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (control != Window().TrackBar1 && control->isVisible())
        QVERIFY2(!control->geometry().intersects(bar), qPrintable(control->objectName()));
    auto* label = Window().TrackBar1->findChild<QLabel*>("label");
    for (QWidget* part : {static_cast<QWidget*>(label), static_cast<QWidget*>(IterationSlider())}) {
      QVERIFY(QRect(QPoint(), bar.size()).contains(part->geometry()));
      // The label's rows wrap to its width.
      const int asked = part->hasHeightForWidth() ? part->heightForWidth(part->width())
                                                  : part->sizeHint().height();
      QVERIFY(part->height() >= asked);
    }
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(IterationLabel()));
  }

  // Who leads one iteration's six values, in words: the leader and its gap to the next value
  // down, patterns equal at the top said to be equal, and after the last iteration the winner
  // as recognition picks it. The gap is written out exactly, to its last binary digit.
  void leaderTextSaysWhoLeadsAndByHowMuch_data() {
    QTest::addColumn<TLayerValues>("values");
    QTest::addColumn<bool>("last");
    QTest::addColumn<QString>("text");
    const auto row = [](const char* name, TLayerValues values, bool last, const char* text) {
      QTest::newRow(name) << values << last << QString::fromUtf8(text);
    };
    row("one leader", {1, 5, 3, -2, 0, 4}, false, "лидирует образ 1, отрыв 1 от образа 5");
    row("all below zero", {-3, -4.5f, -10, -10, -10, -10}, false,
        "лидирует образ 0, отрыв 1,5 от образа 1");
    row("two equal at the top, two next", {7, 2, 7, 6, 6, 0}, false,
        "образы 0 и 2 равны, отрыв 1 от образов 3 и 4");
    row("three equal at the top", {3, 3, 1, 3, 2, 0}, false,
        "образы 0, 1 и 3 равны, отрыв 1 от образа 4");
    row("all six equal", {0, 0, 0, 0, 0, 0}, false, "все образы равны");
    row("all six equal at the end", {0, 0, 0, 0, 0, 0}, true, "все образы равны, победил образ 0");
    row("a winner", {-1, 4, 2, 4.5f, 0, 0}, true, "победил образ 3, отрыв 0,5 от образа 1");
    row("equal at the end: the lower number wins", {0, 9, 1, 9, 8, 9}, true,
        "образы 1, 3 и 5 равны, победил образ 1, отрыв 1 от образа 4");
    // 91.666664 and -16.666666 as singles, 17 and 19 binary digits after the point.
    row("every digit of the gap",
        {-16.666666f, 91.666664f, -16.666666f, -16.666666f, -16.666666f, -16.666666f}, false,
        "лидирует образ 1, отрыв 108,3333301544189453125 от образов 0, 2, 3, 4 и 5");
    row("a gap in groups of three", {546234, 0.1f, -5, -5, -5, -5}, false,
        "лидирует образ 0, отрыв 546\u2009233,899999998509883880615234375 от образа 1");
  }
  void leaderTextSaysWhoLeadsAndByHowMuch() {
    QFETCH(TLayerValues, values);
    QFETCH(bool, last);
    QFETCH(QString, text);
    QCOMPARE(LeaderText(values, last), text);
  }

  // At iteration 0 the leader is the highest score, told as a tie where scores are equal, and
  // never as a winner; at 50 the winner is the one in the caption. Read under the slider and by
  // a screen reader from the chart, in the same words.
  void leaderIsSaidAtTheFirstAndLastIteration() {
    RecognizeWhiteScoring(kNearTieScores[1]);
    QCOMPARE(Window().windowTitle(), QString("3"));
    // Patterns 2 and 3 start equal; the exact model ends them 3 * 2^-12 apart, 3 the higher.
    const TLayerValues outputs = ExactCompetitionHistory(kNearTieScores[1]).back();
    QCOMPARE(double(outputs[3]) - double(outputs[2]), 0.000732421875);
    const QString atEnd = QString::fromUtf8("победил образ 3, отрыв 0,000732421875 от образа 2");
    QCOMPARE(IterationLabel(), QString::fromUtf8("Итерация 50 из 50: ") + atEnd);
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(Window().Chart1);
    QVERIFY2(chart->text(QAccessible::Description)
                 .startsWith(QString::fromUtf8("Выходы: ") + atEnd + "; "),
             qPrintable(chart->text(QAccessible::Description)));
    IterationSlider()->setValue(0);
    const QString atStart =
        QString::fromUtf8("образы 2 и 3 равны, отрыв 100 от образов 0, 1, 4 и 5");
    QCOMPARE(IterationLabel(), QString::fromUtf8("Итерация 0 из 50: ") + atStart);
    QVERIFY2(chart->text(QAccessible::Description)
                 .startsWith(QString::fromUtf8("Итерация 0 из 50: ") + atStart + "; "),
             qPrintable(chart->text(QAccessible::Description)));
    QVERIFY(!chart->text(QAccessible::Description).contains(QString::fromUtf8("победил")));
  }

  // A disabled slider takes no value from an assistive tool either: not before the first
  // recognition, nor while an error box stands above the window. Enabled and not blocked, it
  // takes one as from the keys.
  void disabledSliderRefusesAnAssistiveTool() {
    QAccessibleValueInterface* value =
        QAccessible::queryAccessibleInterface(IterationSlider())->valueInterface();
    QVERIFY(value);
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(Window().Chart1);
    const QString nothing = IterationLabel();
    const QString chartBefore = chart->text(QAccessible::Description);
    value->setCurrentValue(5);
    QCOMPARE(IterationSlider()->value(), 50);
    QCOMPARE(IterationLabel(), nothing);
    QCOMPARE(Window().Series1->count(), 0);
    QCOMPARE(chart->text(QAccessible::Description), chartBefore);

    RecognizeWhiteScoring(kNearTieScores[1]);
    value->setCurrentValue(5);
    QCOMPARE(Window().TrackBar1->Iteration(), 5);
    QVERIFY(IterationLabel().startsWith(QString::fromUtf8("Итерация 5 из 50: ")));
    const QList<QPointF> points = ChartPoints();

    errors_.reset();  // back to the real display
    int whileOpen = -1;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<TMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      value->setCurrentValue(20);
      whileOpen = IterationSlider()->value();
      box->accept();
    });
    TypeSampleName("nothing here");
    Click(Window().Button4);
    errors_ = std::make_unique<TErrorRecorder>();
    QCOMPARE(whileOpen, 5);
    QCOMPARE(Window().TrackBar1->Iteration(), 5);
    QCOMPARE(ChartPoints(), points);
  }

  // A screen reader is told of the slider's new value before the slider's own signal reaches
  // anyone, and a move by the keys or by an assistive tool reaches its position before that:
  // there the name and the description must already be the new iteration's.
  void sliderIsNamedForItsValueBeforeAnyoneHearsOfIt() {
    const TLayerValues scores = kNearTieScores[1];
    RecognizeWhiteScoring(scores);
    const TCompetitionHistory exact = ExactCompetitionHistory(scores);
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(IterationSlider());
    QList<int> before;
    QStringList names, descriptions;
    connect(IterationSlider(), &QSlider::actionTriggered, this, [&] {
      before << IterationSlider()->value();
      names << slider->text(QAccessible::Name);
      descriptions << slider->text(QAccessible::Description);
    });
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    IterationSlider()->setFocus();
    QTest::keyClick(IterationSlider(), Qt::Key_Home);
    QTest::keyClick(IterationSlider(), Qt::Key_PageUp);
    slider->valueInterface()->setCurrentValue(12);
    disconnect(IterationSlider(), &QSlider::actionTriggered, this, nullptr);
    QCOMPARE(before, (QList<int>{50, 0, 10}));
    const QList<int> after{0, 10, 12};
    for (qsizetype i = 0; i < after.size(); ++i) {
      const int k = after[i];
      QCOMPARE(names[i], QString::fromUtf8("Итерация %1 из 50").arg(k));
      QCOMPARE(descriptions[i].section("; ", 0, 0), LeaderText(exact[k], false));
    }
    QCOMPARE(Window().TrackBar1->Iteration(), 12);
    QCOMPARE(IterationLabel(),
             QString::fromUtf8("Итерация 12 из 50: ") + LeaderText(exact[12], false));
  }

  // On a screen reader's tree the slider's pair is a named group, not an unnamed filler; the
  // slider is labelled by its label and controls the chart, not its own pair.
  void sliderPairIsNamedAndControlsTheChart() {
    QAccessibleInterface* pair = QAccessible::queryAccessibleInterface(Window().TrackBar1);
    QCOMPARE(int(pair->role()), int(QAccessible::Grouping));
    QVERIFY(!pair->text(QAccessible::Name).isEmpty());
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(IterationSlider());
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(Window().Chart1);
    QAccessibleInterface* label =
        QAccessible::queryAccessibleInterface(Window().TrackBar1->findChild<QLabel*>("label"));
    const auto controlled = slider->relations(QAccessible::Controlled);
    QCOMPARE(controlled.size(), 1);
    QCOMPARE(controlled.front().first, chart);
    const auto labels = slider->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first, label);
  }

  // Made short and narrow, as a user may drag it, the window keeps the slider whole inside it
  // with the whole of its label's line, and room under it for a row of push buttons; back at its
  // layout's size, the chart and the slider are where the layout puts them.
  void shortWindowKeepsTheSliderInside() {
    RecognizeWhiteScoring({5000, 4000, 0, -5000, 100, 2000});
    for (const QSize size : {QSize(500, 360), QSize(688, 453)}) {
      Window().resize(size);
      QCOMPARE(Window().size(), size);
      const QRect bar = Window().TrackBar1->geometry();
      QVERIFY2(
          QRect(QPoint(), size).contains(bar),
          qPrintable(
              QString("%1,%2 %3x%4").arg(bar.x()).arg(bar.y()).arg(bar.width()).arg(bar.height())));
      const QRect button = Window().Button5->geometry();
      QVERIFY(QRect(QPoint(), size).contains(button));
      QVERIFY(button.top() > bar.bottom());
      QVERIFY(bar.top() > Window().Chart1->geometry().bottom());
      auto* label = Window().TrackBar1->findChild<QLabel*>("label");
      // The whole line, on two rows where the window is narrow.
      QVERIFY(label->heightForWidth(label->width()) <= label->height());
      QVERIFY(IterationSlider()->height() >= IterationSlider()->sizeHint().height());
    }
    QCOMPARE(Window().Chart1->geometry(), QRect(120, 8, 553, 337));
    QCOMPARE(Window().TrackBar1->geometry(), QRect(120, 352, 553, 48));
    QCOMPARE(Window().Button5->geometry(), QRect(120, 412, 129, 25));
  }

  // Stepping from iteration 0 to 50 widens the outputs' labels from "−5000" to six digits and
  // more, yet the plot stays where it is: pattern 0's point keeps its place across the view, and
  // all six points lie in the plot, also after the window is resized.
  void plotStaysStillWhileStepping() {
    RecognizeWhiteScoring({5000, 4000, 0, -5000, 100, 2000});
    TChartView& view = *Window().Chart1;
    const auto widest = [&] {
      auto* y = qobject_cast<QCategoryAxis*>(view.chart()->axes(Qt::Vertical).value(0));
      qsizetype longest = 0;
      for (const QString& label : y->categoriesLabels()) longest = std::max(longest, label.size());
      return longest;
    };
    for (const QSize size : {QSize(688, 453), QSize(560, 400)}) {
      Window().resize(size);
      QList<int> xs;
      QList<qsizetype> labels;
      for (const int iteration : {0, 12, 50}) {
        IterationSlider()->setValue(iteration);
        const QRectF plot = view.chart()->plotArea();
        QVERIFY(QRectF(view.viewport()->rect()).contains(view.mapFromScene(plot).boundingRect()));
        for (const QPointF& point : ChartPoints()) {
          const QPointF at = view.chart()->mapToPosition(point);
          QVERIFY2(plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(at),
                   qPrintable(QString("%1: %2,%3").arg(iteration).arg(at.x()).arg(at.y())));
        }
        xs << view.mapFromScene(view.chart()->mapToPosition(ChartPoints().front())).x();
        labels << widest();
      }
      QVERIFY2(labels.front() < labels.back(), "the labels widen");
      QCOMPARE(xs, QList<int>(3, xs.front()));
    }
  }

  void escapeDoesNotCloseTheWindow() {
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    QVERIFY(Window().isVisible());
  }

  // A path is text, never markup: a sample name with tags in it shows in the box as the error
  // says it, angle brackets and all.
  void messageBoxShowsMarkupAsText() {
    TypeSampleName("<b>x</b>");
    Click(Window().Button4);
    QCOMPARE(errors_->Texts().size(), 1);
    const QString error = errors_->Texts().front();
    QVERIFY2(error.contains("<b>x<"), qPrintable(error));
    errors_.reset();  // back to the real display
    QString shown;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<TMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      shown = box->findChild<QTextEdit*>("text")->document()->toPlainText();
      box->accept();
    });
    Click(Window().Button4);
    errors_ = std::make_unique<TErrorRecorder>();
    QCOMPARE(shown, error);
  }

  // The default display: a real message box titled with the program's name, after which
  // the window goes on working.
  void defaultErrorDisplayIsAMessageBox() {
    errors_.reset();  // back to the real display
    QString title, text;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<TMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      title = box->windowTitle();
      text = box->Text();
      box->accept();
    });
    TypeSampleName("nothing here");
    Click(Window().Button4);
    QCOMPARE(title, QCoreApplication::applicationName());
    QCOMPARE(text,
             QString::fromStdString(OpenErrorText(folder_->FullPath("Picture/nothing here.bmp"))));
    errors_ = std::make_unique<TErrorRecorder>();
    Click(Window().Button2);
    QCOMPARE(Window().windowTitle(), QString("0"));
    QVERIFY(errors_->Texts().isEmpty());
  }
};

}  // namespace nelt::testing

QTEST_MAIN(nelt::testing::RecognizerWindowTest)
#include "recognizer_window_test.moc"
