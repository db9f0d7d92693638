// SPDX-FileCopyrightText: 2026 The neltneuro developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The competition's course, opened from the recognizer and driven through its slider, offscreen.
#include <QAccessible>
#include <QCategoryAxis>
#include <QChart>
#include <QClipboard>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMultiMap>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QtTest>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "core/number_text.h"
#include "tests/exact_competition.h"
#include "tests/network_testing.h"
#include "tests/test_canvas.h"
#include "tests/ui/window_test_support.h"
#include "ui/accessibility.h"
#include "ui/translations.h"
#include "ui/unCourse.h"
#include "ui/unNeltNeuro.h"

namespace nelt::testing {

namespace {

// The scores a white area gives against six references in one recognition of sample 2, whose
// sum is 20 857.
constexpr TLayerValues kSampleScores = {3240, 3332, 5000, 3635, 2589, 3061};

// What six values' roundings to single can add to their sum or their spread in one step, in
// units of the largest one's last place: each value rounded once for each of its six terms.
constexpr int kRoundingsPerStep = 6 * 6;

// The sum of six singles, exactly for the scores these tests use: their rows' digits fit in
// a double's 53 bits, and in a long double's 64.
long double ExactSum(const TLayerValues& values) {
  long double sum = 0;
  for (float value : values) sum += value;
  return sum;
}

constexpr QChar kThinSpace(0x2009);

// A number as the window writes it, read back: "−20 857,5" is -20857.5.
double ReadRussian(QString text) {
  text.remove(kThinSpace);
  text.replace(QChar(0x2212), '-');
  text.replace(',', '.');
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok ? value : NAN;
}

// The number in the text after `before`: "−20 857,5" in "сумма −20 857,5; ...".
QString NumberAfter(const QString& text, const QString& before) {
  const qsizetype start = text.indexOf(before);
  if (start < 0) return {};
  QString number;
  for (qsizetype i = start + before.size(); i < text.size(); ++i) {
    const QChar c = text[i];
    if (!c.isDigit() && c != kThinSpace && c != QChar(0x2212) && c != ',') break;
    number += c;
  }
  if (number.endsWith(',')) number.chop(1);  // a comma that parts the text, not the digits
  return number;
}

// A recognizer at work in a copy of the working folder, the errors it would show recorded.
struct TRecognizerAtWork {
  TWorkingFolder folder;
  TErrorRecorder errors;
  TfMain window{nullptr};
};

}  // namespace

class CourseWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TRecognizerAtWork> work_;

  TfMain& Window() { return work_->window; }
  TfCourse& Course() { return *Window().Course; }
  QSlider* IterationSlider() { return Window().TrackBar1->findChild<QSlider*>("slider"); }
  void RecognizeWhiteScoring(TfMain& window, const TLayerValues& scores) {
    for (int k = 0; k < kPrototypeCount; ++k)
      StorePrototype(k, TImageCanvas(ReferenceScoringOnWhite(scores[k])));
    QTest::mouseClick(window.Button3, Qt::LeftButton);
    QTest::mouseClick(window.Button2, Qt::LeftButton);
  }
  // Opened as a user opens it: the button pressed from the keyboard.
  void OpenCourse(TfMain& window) {
    window.Button5->setFocus();
    QTest::keyClick(window.Button5, Qt::Key_Space);
    QVERIFY(QTest::qWaitForWindowExposed(window.Course));
  }
  void ShowIteration(int iteration) {
    QTest::keyClick(IterationSlider(), Qt::Key_Home);
    for (int i = 0; i < iteration; ++i) QTest::keyClick(IterationSlider(), Qt::Key_Right);
    QCOMPARE(Window().TrackBar1->Iteration(), iteration);
  }
  QString ChartDescription() {
    return QAccessible::queryAccessibleInterface(Course().Chart1)->text(QAccessible::Description);
  }

 private slots:
  void initTestCase() {
    QVERIFY(InstallQtTranslations(*qApp));
    InstallAccessibility();
  }
  void init() {
    ResetNetwork();
    work_ = std::make_unique<TRecognizerAtWork>();
    Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
  }
  void cleanup() {
    work_.reset();
    ResetNetwork();
  }

  // Before a recognition the view says there is nothing to show, draws no line and copies
  // nothing.
  void waitsForARecognition() {
    OpenCourse(Window());
    QVERIFY(Course().isVisible());
    QCOMPARE(Course().windowTitle(), QString::fromUtf8("Ход конкуренции"));
    for (QLineSeries* line : Course().Series) QCOMPARE(line->count(), 0);
    QCOMPARE(Course().Mark->count(), 0);
    const QString nothing = QString::fromUtf8("Распознавания ещё не было");
    QVERIFY(Course().Label1->text().contains(nothing));
    QVERIFY(ChartDescription().startsWith(nothing));
    QVERIFY(!Course().Button1->isEnabled());
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(&Course(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
  }

  // Each pattern's line holds its 51 values as the exact model of the competition has them; in
  // the other scale the six less their mean, which keeps every difference and sums to nothing.
  void linesFollowTheCompetition_data() {
    QTest::addColumn<TLayerValues>("scores");
    QTest::newRow("a sample") << kSampleScores;
    QTest::newRow("two equal at the top") << kNearTieScores[0];
    QTest::newRow("three equal") << kNearTieScores[2];
    std::mt19937 random(20270103);
    for (int i = 0; i < 3; ++i) QTest::addRow("drawn %d", i) << RecognitionLikeScores(random);
  }
  void linesFollowTheCompetition() {
    QFETCH(TLayerValues, scores);
    OpenCourse(Window());
    RecognizeWhiteScoring(Window(), scores);
    const TCompetitionHistory exact = ExactCompetitionHistory(scores);
    for (int k = 0; k < kPrototypeCount; ++k) {
      const QList<QPointF> points = Course().Series[k]->points();
      QCOMPARE(points.size(), kCompetitionIterations + 1);
      for (int i = 0; i <= kCompetitionIterations; ++i) {
        QCOMPARE(points[i].x(), double(i));
        QCOMPARE(std::bit_cast<std::uint32_t>(static_cast<float>(points[i].y())),
                 std::bit_cast<std::uint32_t>(exact[i][k]));
      }
    }
    Course().rbDeviations->click();
    for (int i = 0; i <= kCompetitionIterations; ++i) {
      const auto [low, high] = std::minmax_element(exact[i].begin(), exact[i].end());
      const double spread = double(*high) - double(*low);
      const double ulp = std::ldexp(std::abs(double(*high)) + std::abs(double(*low)), -50);
      double sum = 0;
      for (int k = 0; k < kPrototypeCount; ++k) {
        const double shown = Course().Series[k]->at(i).y();
        sum += shown;
        const double shownFromFirst = shown - Course().Series[0]->at(i).y();
        QVERIFY2(std::abs(shownFromFirst - (double(exact[i][k]) - double(exact[i][0]))) <= ulp,
                 qPrintable(QString("iteration %1, pattern %2").arg(i).arg(k)));
      }
      QVERIFY2(std::abs(sum) <= ulp + spread * 1e-12, qPrintable(QString::number(sum)));
    }
    // The value axis holds every iteration's values in either scale, so that the growth of the
    // spread shows in the lines, not in the labels.
    for (QRadioButton* scale : {Course().rbDeviations, Course().rbValues}) {
      scale->click();
      auto* y = qobject_cast<QCategoryAxis*>(Course().Chart1->chart()->axes(Qt::Vertical)[0]);
      for (QLineSeries* line : Course().Series)
        for (const QPointF& point : line->points())
          QVERIFY(point.y() >= y->min() && point.y() <= y->max());
    }
  }

  // On the logarithmic scale the patterns' lines give way to two: the sum's magnitude and the
  // spread, each as the exact model gives them, on an axis that holds them, labelled with powers
  // of ten. The spread's rises by 13/12 a step, and the sum's falls by 7/12 while it stands
  // clear of the roundings.
  void sumAndSpreadAreStraightLines_data() { linesFollowTheCompetition_data(); }
  void sumAndSpreadAreStraightLines() {
    QFETCH(TLayerValues, scores);
    OpenCourse(Window());
    RecognizeWhiteScoring(Window(), scores);
    Course().rbSumSpread->click();
    for (QLineSeries* line : Course().Series) QVERIFY(!line->isVisible());
    QVERIFY(Course().SumLine->isVisible() && Course().SpreadLine->isVisible());
    const TCompetitionHistory exact = ExactCompetitionHistory(scores);
    QList<QPointF> sums, spreads;
    for (int i = 0; i <= kCompetitionIterations; ++i) {
      const auto [low, high] = std::minmax_element(exact[i].begin(), exact[i].end());
      const double sum = double(ExactSum(exact[i])), spread = double(*high) - double(*low);
      if (sum != 0) sums << QPointF(i, std::log10(std::abs(sum)));
      if (spread != 0) spreads << QPointF(i, std::log10(spread));
    }
    const auto near = [](const QList<QPointF>& shown, const QList<QPointF>& expected) {
      if (shown.size() != expected.size()) return false;
      for (qsizetype i = 0; i < shown.size(); ++i)
        if (shown[i].x() != expected[i].x() || std::abs(shown[i].y() - expected[i].y()) > 1e-12)
          return false;
      return true;
    };
    QVERIFY(near(Course().SumLine->points(), sums));
    QVERIFY(near(Course().SpreadLine->points(), spreads));
    auto* y = qobject_cast<QCategoryAxis*>(Course().Chart1->chart()->axes(Qt::Vertical)[0]);
    for (const QList<QPointF>* line : {&sums, &spreads})
      for (const QPointF& point : *line) QVERIFY(point.y() >= y->min() && point.y() <= y->max());
    QVERIFY(y->count() >= 3);
    for (const QString& label : y->categoriesLabels())
      QVERIFY2(std::abs(std::log10(ReadRussian(label)) - y->endValue(label)) < 1e-12,
               qPrintable(label));
    // Where the spread is not 0 it is never 0 again; the sum is clear of the roundings while it
    // is more than a hundredth of the spread.
    for (qsizetype i = 1; i < spreads.size(); ++i)
      QVERIFY(std::abs(spreads[i].y() - spreads[i - 1].y() - std::log10(13.0 / 12)) < 1e-4);
    for (qsizetype i = 1; i < sums.size() && sums[i].x() == sums[i - 1].x() + 1; ++i) {
      const auto spread = std::find_if(spreads.begin(), spreads.end(),
                                       [&](QPointF p) { return p.x() == sums[i].x(); });
      if (spread == spreads.end() || sums[i].y() < spread->y() - 2) break;
      QVERIFY(std::abs(sums[i].y() - sums[i - 1].y() - std::log10(7.0 / 12)) < 1e-3);
    }
  }

  // The mark stands at the recognizer's iteration across the whole value axis, and the rule's
  // numbers are the sum and the spread there and one step on, exactly; they shrink by 7/12 and
  // grow by 13/12.
  void markAndRuleFollowTheSlider_data() {
    QTest::addColumn<int>("iteration");
    QTest::newRow("0") << 0;
    QTest::newRow("12") << 12;
    QTest::newRow("49") << 49;
    QTest::newRow("50") << 50;
  }
  void markAndRuleFollowTheSlider() {
    QFETCH(int, iteration);
    RecognizeWhiteScoring(Window(), kSampleScores);
    OpenCourse(Window());
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    ShowIteration(iteration);
    // On either kind of scale, from the plot's bottom edge to its top at the iteration's place.
    QChart* chart = Course().Chart1->chart();
    for (QRadioButton* scale : {Course().rbSumSpread, Course().rbValues}) {
      scale->click();
      chart->layout()->activate();
      const QList<QPointF> mark = Course().Mark->points();
      QCOMPARE(mark.size(), 2);
      const QPointF bottom = chart->mapToPosition(mark[0], Course().Mark);
      const QPointF top = chart->mapToPosition(mark[1], Course().Mark);
      const qreal x = chart->mapToPosition(QPointF(iteration, 0), Course().SpreadLine).x();
      QCOMPARE(bottom, QPointF(x, chart->plotArea().bottom()));
      QCOMPARE(top, QPointF(x, chart->plotArea().top()));
    }

    const TCompetitionHistory exact = ExactCompetitionHistory(kSampleScores);
    // The digits in groups, as elsewhere, with spaces a line does not break at.
    const QString rule = Course().Label1->text().replace(QChar(0x202F), kThinSpace);
    QVERIFY(rule.contains(QString::fromUtf8("7/12")) && rule.contains(QString::fromUtf8("13/12")));
    const QString sum = NumberAfter(rule, QString::fromUtf8(": сумма "));
    QVERIFY2(ReadRussian(sum) == double(ExactSum(exact[iteration])), qPrintable(sum));
    const auto spreadOf = [&](int i) {
      const auto [low, high] = std::minmax_element(exact[i].begin(), exact[i].end());
      return double(*high) - double(*low);
    };
    const QString spread = NumberAfter(rule, QString::fromUtf8("наименьшее) "));
    QVERIFY2(ReadRussian(spread) == spreadOf(iteration), qPrintable(spread));
    if (iteration == 0)
      QVERIFY2(rule.contains(QString::fromUtf8("сумма 20 857 → 12 166,")), qPrintable(rule));
    if (iteration < kCompetitionIterations) {
      const QString next = NumberAfter(rule, sum + QString::fromUtf8(" → "));
      QVERIFY2(ReadRussian(next) == double(ExactSum(exact[iteration + 1])), qPrintable(next));
      // The rule holds to the roundings of the six values to singles.
      const auto [low, high] =
          std::minmax_element(exact[iteration + 1].begin(), exact[iteration + 1].end());
      const double rounding =
          kRoundingsPerStep * std::ldexp(std::max(std::abs(*low), std::abs(*high)), -23);
      QVERIFY(std::abs(ReadRussian(next) - ReadRussian(sum) * 7 / 12) <= rounding);
      const QString nextSpread = NumberAfter(rule, spread + QString::fromUtf8(" → "));
      QVERIFY2(ReadRussian(nextSpread) == spreadOf(iteration + 1), qPrintable(nextSpread));
      QVERIFY(std::abs(ReadRussian(nextSpread) - ReadRussian(spread) * 13 / 12) <= rounding);
    } else {
      QVERIFY(!rule.contains(QString::fromUtf8(" → ")));
    }
    // A screen reader hears the iteration and its six values.
    const QString heard = ChartDescription();
    QVERIFY2(heard.startsWith(QString::fromUtf8("Итерация %1 из 50: ").arg(iteration)),
             qPrintable(heard));
    for (int k = 0; k < kPrototypeCount; ++k)
      QVERIFY(heard.contains(QString::fromUtf8("образ %1: %2")
                                 .arg(k)
                                 .arg(QString::fromStdString(
                                     RussianNotation(ShortestPositional(exact[iteration][k]))))));
  }

  // Ctrl+C and the button put the table on the clipboard: a header and one row per iteration,
  // each number as the command line's --iterations prints it.
  void copiesTheTableAsTheCommandLinePrintsIt_data() {
    QTest::addColumn<bool>("button");
    QTest::newRow("Ctrl+C") << false;
    QTest::newRow("the button") << true;
  }
  void copiesTheTableAsTheCommandLinePrintsIt() {
    QFETCH(bool, button);
    const TLayerValues scores = kNearTieScores[1];
    RecognizeWhiteScoring(Window(), scores);
    OpenCourse(Window());
    QGuiApplication::clipboard()->clear();
    if (button) {
      Course().Button1->setFocus();
      QTest::keyClick(Course().Button1, Qt::Key_Space);
    } else {
      QTest::keyClick(Course().rbValues, Qt::Key_C, Qt::ControlModifier);
    }
    const QString table = QGuiApplication::clipboard()->text();
    QVERIFY(table.endsWith('\n') && !table.contains('\r'));
    const QStringList rows = table.chopped(1).split('\n');
    QCOMPARE(rows.size(), 1 + kCompetitionIterations + 1);
    QCOMPARE(rows[0], QString::fromUtf8("Итерация\tОбраз 0\tОбраз 1\tОбраз 2\tОбраз 3\tОбраз "
                                        "4\tОбраз 5"));
    const TCompetitionHistory exact = ExactCompetitionHistory(scores);
    for (int i = 0; i <= kCompetitionIterations; ++i) {
      QStringList expected = {QString::number(i)};
      for (float value : exact[i]) expected << QString::fromStdString(ShortestDecimal(value));
      QCOMPARE(rows[i + 1].split('\t'), expected);
    }
  }

  // The view is its recognizer's: a second recognizer's starts empty and shows only what is
  // recognized there, the first keeps its own, and each closes with its recognizer.
  void belongsToTheRecognizerThatOpensIt() {
    RecognizeWhiteScoring(Window(), kSampleScores);
    OpenCourse(Window());
    const QList<QPointF> first = Course().Series[2]->points();
    auto second = std::make_unique<TfMain>(nullptr);
    second->show();
    QVERIFY(QTest::qWaitForWindowExposed(second.get()));
    OpenCourse(*second);
    QCOMPARE(second->Course->Series[2]->count(), 0);
    RecognizeWhiteScoring(*second, kNearTieScores[1]);
    QCOMPARE(second->Course->Series[2]->points()[0].y(), 100.0);
    QCOMPARE(Course().Series[2]->points(), first);
    const QPointer<TfCourse> view = second->Course;
    second.reset();
    QVERIFY(view.isNull());
  }

  // What a screen reader finds in the view: each control in its role and named, and nothing on
  // the way to them unnamed.
  void everyControlIsNamed() {
    OpenCourse(Window());
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&Course());
    QCOMPARE(view->text(QAccessible::Name), QString::fromUtf8("Ход конкуренции"));
    QMultiMap<int, QString> found;
    QList<QAccessibleInterface*> pending = {view};
    while (!pending.isEmpty()) {
      QAccessibleInterface* node = pending.takeLast();
      for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child->state().invisible) continue;  // the chart's scroll bars, never shown
        const QString name = child->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(),
                 child->object() ? child->object()->metaObject()->className() : "");
        found.insert(int(child->role()), name);
        pending << child;
      }
    }
    const QList<QPair<QAccessible::Role, const char*>> controls = {
        {QAccessible::Chart, "Ход конкуренции по итерациям"},
        {QAccessible::RadioButton, "Значения"},
        {QAccessible::RadioButton, "Отклонения от среднего"},
        {QAccessible::RadioButton, "Сумма и разброс (лог.)"},
        {QAccessible::Button, "Копировать таблицу"},
    };
    for (const auto& [role, name] : controls)
      QVERIFY2(found.contains(int(role), QString::fromUtf8(name)), name);
  }

  // The recognizer's new button shows its text whole and keeps under the slider when a short
  // window moves that.
  void buttonFitsItsTextUnderTheSlider() {
    QVERIFY(Window().Button5->width() >= Window().Button5->sizeHint().width());
    QCOMPARE(Window().Button5->pos(), QPoint(120, 412));
    const int gap = Window().Button5->y() - Window().TrackBar1->geometry().bottom();
    Window().resize(500, 360);
    QCOMPARE(Window().Button5->pos(),
             QPoint(Window().TrackBar1->x(), Window().TrackBar1->geometry().bottom() + gap));
  }

  // The view opens whole on the screen, also at twice the density on a small one, with every
  // control inside it.
  void keepsItsFrameOnTheScreen() {
    OpenCourse(Window());
    QVERIFY(Course().screen()->availableGeometry().contains(Course().frameGeometry()));
    for (QWidget* control :
         {static_cast<QWidget*>(Course().Chart1), static_cast<QWidget*>(Course().Button1),
          static_cast<QWidget*>(Course().rbDeviations)})
      QVERIFY(QRect(QPoint(), Course().size()).contains(control->geometry()));
    QVERIFY(Course().Button1->width() >= Course().Button1->sizeHint().width());
  }

  // The lines are told apart without colour: each has its own dashes or marker.
  void linesDifferBeyondColour() {
    OpenCourse(Window());
    QSet<QString> looks;
    for (QLineSeries* line : Course().Series)
      looks << QString("%1/%2").arg(int(line->pen().style())).arg(line->lightMarker().cacheKey());
    QCOMPARE(looks.size(), kPrototypeCount);
    QStringList legend;
    for (QLegendMarker* marker : Course().Chart1->chart()->legend()->markers())
      if (marker->isVisible()) legend << marker->label();
    QCOMPARE(legend, QStringList({QString::fromUtf8("Образ 0"), QString::fromUtf8("Образ 1"),
                                  QString::fromUtf8("Образ 2"), QString::fromUtf8("Образ 3"),
                                  QString::fromUtf8("Образ 4"), QString::fromUtf8("Образ 5")}));
  }
};

}  // namespace nelt::testing

QTEST_MAIN(nelt::testing::CourseWindowTest)
#include "course_window_test.moc"
