#include "ui/unMain.h"

#include <memory>

#include "ui/error_display.h"
#include "ui/unNeltNeuro.h"

namespace nelt {

TfmMain* fmMain = nullptr;

namespace {
constexpr int kLogHeight = 89;
}

TfmMain::TfmMain(QWidget* parent) : QWidget(parent) {
  setupUi(this);
  move(0, 0);
  connect(btNelt, &QPushButton::clicked, this, [this] { RunHandler([this] { btNeltClick(); }); });
  FormCreate();
}

TfmMain::~TfmMain() { FormDestroy(); }

void TfmMain::FormCreate() {}

void TfmMain::FormDestroy() {}

void TfmMain::btNeltClick() {
  const std::unique_ptr<TfMain> recognizer(new TfMain(this));
  recognizer->exec();
}

void TfmMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  mmLog->setGeometry(0, height() - kLogHeight, width(), kLogHeight);
}

}  // namespace nelt
