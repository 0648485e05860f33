/*
 * Builds a scrolling list as a fixed-size view holding one content column, which the scroll
 * component moves. Rows added to the returned column are stacked by its layout group, and the size
 * fitter sets its height from them.
 */
#include "ui/ScrollingColumn.h"

#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/Mask.h"
#include "platform/ScrollRect.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace zt::ui {

GameObject& ScrollingColumn(GameObject& parent, const std::string& viewName, Vec2 pos, Vec2 size,
                            const std::string& contentName, Padding padding) {
    GameObject& view = Node(parent, viewName, pos, size);
    view.AddComponent<Mask>();
    view.AddComponent<Image>().SetColor(Color{0, 0, 0, 0}); // catches the drags between the rows
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = view.CreateChild(contentName);
    scroll.SetContent(content);
    // Only the width is fixed here; the height starts at zero and is left to the fitter.
    content.rect().sizeDelta = {size.x, 0};
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(kMinTargetGap);
    column.SetPadding(padding);
    column.SetChildAlignment(TextAnchor::UpperCenter);
    content.AddComponent<ContentSizeFitter>().SetVertical(true);
    return content;
}

} // namespace zt::ui
