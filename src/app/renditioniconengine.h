#pragma once

// An icon drawn from PNG renditions of one image in the program's resources, one file per size.
// It reads only the names of the files until a size is asked for, and then decodes that one
// rendition alone, once: a window shows its first frame without decoding seven images first.

#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QString>

#include <map>

namespace app {

class RenditionIconEngine : public QIconEngine {
public:
    // `pattern` names a rendition's file with "%1" for its size: ":/icons/%1x%1/apps/a.png".
    RenditionIconEngine(QString pattern, QList<int> sizes);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    // The smallest rendition that covers `size`, or the largest.
    int renditionFor(const QSize& size) const;
    const QPixmap& rendition(int size);

    QString m_pattern;
    QList<int> m_sizes; // ascending
    std::map<int, QPixmap> m_decoded;
};

} // namespace app
