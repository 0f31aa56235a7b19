// Rows of a QtTest data table of two text columns, each row named by its
// first text.
#pragma once

#include <QString>
#include <QtTest>
#include <initializer_list>
#include <utility>

inline void addTextRows(const char* first, const char* second,
                        std::initializer_list<std::pair<const char*, const char*>> rows)
{
    QTest::addColumn<QString>(first);
    QTest::addColumn<QString>(second);
    for (const auto& [a, b] : rows)
        QTest::newRow(a) << QString::fromUtf8(a) << QString::fromUtf8(b);
}
