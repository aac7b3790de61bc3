// Acting on a real modal Qt dialog from a test: `act` is run, from Qt event
// processing, on the first visible top-level widget of type T once one
// appears (polled every 10 ms for up to 5 s). The returned flag turns true
// when `act` has run.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace tessaly::test {

template <typename T>
std::shared_ptr<bool> WhenShown(std::function<void(T*)> act) {
  auto ran = std::make_shared<bool>(false);
  auto timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, ran, act] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      T* found = qobject_cast<T*>(widget);
      if (found && found->isVisible()) {
        timer->stop();
        timer->deleteLater();
        *ran = true;
        act(found);
        return;
      }
    }
    if (++*tries > 500) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(10);
  return ran;
}

}  // namespace tessaly::test
