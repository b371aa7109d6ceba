/*
 * Serves an icon from size-named PNG files. Each request maps to the smallest listed size that
 * covers it. That file is decoded once, kept in m_decoded, and scaled when the asked size differs.
 * paint and actualSize go through the same choice, and clone carries the decoded cache along.
 */
#include "app/renditioniconengine.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace app {

RenditionIconEngine::RenditionIconEngine(QString pattern, QList<int> sizes)
    : m_pattern(std::move(pattern)), m_sizes(std::move(sizes))
{
    std::sort(m_sizes.begin(), m_sizes.end());
}

int RenditionIconEngine::renditionFor(const QSize& size) const
{
    // A 48x32 request wants 48; with sizes 16, 32 and 64 the loop picks 64.
    const int wanted = std::max(size.width(), size.height());
    for (int rendition : m_sizes) {
        if (rendition >= wanted)
            return rendition;
    }
    // Past the largest rendition, the largest is scaled up; with no sizes, 0.
    return m_sizes.isEmpty() ? 0 : m_sizes.last();
}

const QPixmap& RenditionIconEngine::rendition(int size)
{
    auto decoded = m_decoded.find(size);
    if (decoded == m_decoded.end())
        decoded = m_decoded.emplace(size, QPixmap(m_pattern.arg(size))).first;
    return decoded->second;
}

QPixmap RenditionIconEngine::pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/)
{
    const QPixmap& source = rendition(renditionFor(size));
    // A file that fails to load stays a null pixmap and is returned as is; an exact size is not
    // rescaled.
    if (source.isNull() || source.size() == size)
        return source;
    return source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void RenditionIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // Asks in device pixels, so on a 2x screen a 24x24 rect draws from the 48 rendition if listed.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap shown = pixmap(rect.size() * ratio, mode, state);
    shown.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, shown);
}

QSize RenditionIconEngine::actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/)
{
    const int rendition = renditionFor(size);
    // Never more than asked: 100x100 with 64 as the largest gives 64x64; 20x20 with sizes 16 and
    // 32 gives 20x20.
    return QSize(rendition, rendition).boundedTo(size);
}

QList<QSize> RenditionIconEngine::availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/)
{
    QList<QSize> sizes;
    for (int size : std::as_const(m_sizes))
        sizes.append(QSize(size, size));
    return sizes;
}

QIconEngine* RenditionIconEngine::clone() const
{
    auto* copy = new RenditionIconEngine(m_pattern, m_sizes);
    copy->m_decoded = m_decoded;
    return copy;
}

QString RenditionIconEngine::key() const
{
    return QStringLiteral("RenditionIconEngine");
}

} // namespace app
