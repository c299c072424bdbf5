/*
 * Draws a transition with the Qt Quick scene graph from two still pictures. prepare() takes the
 * pictures and resets the progress; each later change of the progress requests a frame, for which
 * updatePaintNode() asks transitionPieces() for the geometry and rebuilds the child nodes. The
 * textures live in the root node and survive from frame to frame, until release() marks the
 * pictures as changed and the node is thrown away.
 */
#include "viewer/tabs/TransitionItem.h"

#include "runtime/quick/StageItem.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <map>

namespace yorvex {

namespace {

/// Holds the textures of one transition. Its children, the pieces, are made anew for each frame.
class PiecesNode final : public QSGNode {
public:
    explicit PiecesNode(QQuickWindow& window) : m_window(window) {}
    // The image nodes point to textures they do not own, so they go first; the map with the
    // textures is destroyed after this body.
    ~PiecesNode() override { clear(); }

    // Deletes the pieces of the last frame but keeps the textures, which saves an upload for each
    // frame.
    void clear()
    {
        while (QSGNode* child = firstChild()) {
            removeChildNode(child);
            delete child;
        }
    }

    void add(const TransitionPiece& piece, const QImage& picture, QSizeF screen)
    {
        QSGTexture* texture = textureOf(piece, picture);
        const QSize texels = texture->textureSize();

        QSGImageNode* image = m_window.createImageNode();
        image->setTexture(texture);
        // Nearest keeps the enlarged texels as sharp squares; linear filtering would blur the
        // blocks away.
        image->setFiltering(piece.blockSize > 1 ? QSGTexture::Nearest : QSGTexture::Linear);
        // The part is given in screen units, the source rectangle in texels. On a screen 800 wide,
        // a picture of 1600 pixels with blocks of 8 has a texture of 200 texels, so x = 400
        // becomes 100.
        image->setSourceRect(QTransform::fromScale(texels.width() / screen.width(), texels.height() / screen.height())
                                 .mapRect(piece.part));
        image->setRect(piece.part);

        auto* placed = new QSGTransformNode;
        placed->setMatrix(QMatrix4x4(piece.matrix));
        placed->appendChildNode(image);
        auto* faded = new QSGOpacityNode;
        faded->setOpacity(piece.opacity);
        faded->appendChildNode(placed);
        // The nodes nest as opacity, transform, image, and deleting the outermost one in clear()
        // takes the others along.
        appendChildNode(faded);
    }

private:
    QSGTexture* textureOf(const TransitionPiece& piece, const QImage& picture)
    {
        // The index operator creates an empty entry on first use, which is filled below. Grid
        // cells and list rows of one picture share an entry, as they differ only in their part.
        std::unique_ptr<QSGTexture>& texture = m_textures[{piece.source, piece.blockSize}];
        if (!texture) {
            // Shrinking the picture averages each block into one texel. The lower bound of one
            // pixel keeps a tiny picture from scaling down to nothing.
            const QSize size = (picture.size() / piece.blockSize).expandedTo({1, 1});
            texture.reset(m_window.createTextureFromImage(
                picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), QQuickWindow::TextureIsOpaque));
        }
        return texture.get();
    }

    QQuickWindow& m_window;
    std::map<std::pair<TransitionPiece::Source, int>, std::unique_ptr<QSGTexture>> m_textures;
};

} // namespace

TransitionItem::TransitionItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

bool TransitionItem::prepare(runtime::StageItem* leaving, runtime::StageItem* entering, const QString& effect,
                             const QString& direction)
{
    // Letting go first means that a return of false leaves nothing of an earlier transition on
    // display.
    release();
    if (!leaving || !entering || size().isEmpty())
        return false;
    m_transition = transitionNamed(effect);
    if (!m_transition)
        return false;

    m_leaving = leaving->picture();
    m_entering = entering->picture();
    // Any text but "left" heads to the right.
    m_heading = direction == "left" ? -1 : 1;
    setProgress(0);
    return true;
}

void TransitionItem::release()
{
    m_transition.reset();
    m_leaving = m_entering = {};
    // Only flags the change, since the node with the old textures belongs to the scene graph;
    // updatePaintNode() deletes it when the next frame is prepared.
    m_hasNewPictures = true;
    update();
}

void TransitionItem::setProgress(double progress)
{
    m_progress = progress;
    update();
    Q_EMIT progressChanged();
}

QSGNode* TransitionItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<PiecesNode*>(oldNode);
    if (std::exchange(m_hasNewPictures, false))
        delete std::exchange(node, nullptr);
    // No old node can be left over here: transition and pictures change only after release() has
    // set the flag, which made the step above delete the node.
    if (!m_transition || m_leaving.isNull() || m_entering.isNull())
        return nullptr;

    if (!node)
        node = new PiecesNode(*window());
    node->clear();
    for (const TransitionPiece& piece : transitionPieces(*m_transition, m_progress, size(), m_heading)) {
        // Pieces that would show nothing are skipped, such as the new picture of a squash at
        // progress 0, whose width is scaled to zero.
        if (piece.opacity > 0 && piece.matrix.isInvertible())
            node->add(piece, piece.source == TransitionPiece::Source::Leaving ? m_leaving : m_entering, size());
    }
    return node;
}

} // namespace yorvex
