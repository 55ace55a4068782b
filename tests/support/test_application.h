#pragma once
// The one QApplication of a test program, made on first use with the face
// substitutions registered.

#include <QApplication>

namespace quillo::test {

QApplication& testApplication();

}  // namespace quillo::test
