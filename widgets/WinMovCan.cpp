/*
 * Draws a strip of window tools from one image and turns clicks into tool codes for its listeners.
 * toolAt maps an x position to a tool. pressAt records the tool under the press, and releaseAt
 * reports only when the release lands inside the strip on that same tool, while a close-only strip
 * reports on any release. moveAt and exit keep three hover flags, which paint uses to overlay
 * highlighted frames.
 */
#include "widgets/WinMovCan.h"

#include "ZentrelResources.h"

WinMovCan::WinMovCan (bool minimise, bool fullScreen, bool close)
    : minimiseShown (minimise), fullScreenShown (fullScreen), closeShown (close)
{
    toolImage = juce::ImageCache::getFromMemory (ZentrelResources::win_tool_strip_png, ZentrelResources::win_tool_strip_pngSize);
    // The close tool alone is 17 pixels wide and the full strip is 54, the same widths paint
    // draws.
    setSize (closeOnly() ? 17 : 54, 30);
}

WinMovCan::~WinMovCan() = default;

int WinMovCan::toolAt (int x) const noexcept
{
    if (allTools())
        return x < minimiseRight ? minimiseTool : (x <= fullScreenRight ? fullScreenTool : closeTool);

    return closeOnly() ? closeTool : noTool;
}

int WinMovCan::getHoverTool() const noexcept
{
    return minimiseHover ? minimiseTool : fullScreenHover ? fullScreenTool : closeHover ? closeTool : noTool;
}

void WinMovCan::reportTool (int toolCode)
{
    listeners.call ([this, toolCode] (winToolListener& l) { l.winToolClicked (this, toolCode); });
}

void WinMovCan::pressAt (int x, int)
{
    pressCode = toolAt (x);
}

void WinMovCan::releaseAt (int x, int y)
{
    if (closeOnly())
    {
        // The lone close tool closes wherever the button comes up.
        releaseCode = closeTool;
        reportTool (closeTool);
        return;
    }

    if (! allTools() || x < 0 || x > getWidth() || y < 0 || y > getHeight())
        return;

    releaseCode = toolAt (x);

    if (releaseCode == pressCode && releaseCode != noTool)
        reportTool (releaseCode);
}

void WinMovCan::moveAt (int x, int)
{
    const auto tool = toolAt (x);
    const auto m = tool == minimiseTool, f = tool == fullScreenTool, c = tool == closeTool;

    // Repaints only when the hovered tool changes, so moving within one tool does not repaint.
    if (m == minimiseHover && f == fullScreenHover && c == closeHover)
        return;

    minimiseHover = m;
    fullScreenHover = f;
    closeHover = c;
    repaint();
}

void WinMovCan::exit()
{
    minimiseHover = fullScreenHover = closeHover = false;
    repaint();
}

void WinMovCan::paint (juce::Graphics& g)
{
    if (closeOnly())
    {
        g.drawImage (toolImage, 0, 0, 17, 15, 36, 0, 17, 15);
        return;
    }

    if (! allTools())
        return;

    g.drawImage (toolImage, 0, 0, 54, 15, 0, 0, 54, 15);

    // Hover frames sit at y 16 in the image, under the normal row and at the same x as their tool.
    if (minimiseHover)
        g.drawImage (toolImage, 0, 0, 20, 16, 0, 16, 20, 16);

    if (fullScreenHover)
        g.drawImage (toolImage, minimiseRight, 0, 15, 16, minimiseRight, 16, 15, 16);

    if (closeHover)
        g.drawImage (toolImage, fullScreenRight, 0, 17, 16, fullScreenRight, 16, 17, 16);
}
