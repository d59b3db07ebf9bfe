import QtQuick

// The ring of an order card: the track circle, and over it the progress as an arc from the top,
// counter-clockwise. Radius 24 around the centre whatever the item's size.
Canvas {
    id: root
    property color progressColor
    property color backgroundColor
    property real strokeWidth: 2
    property real radius: 24
    property real progress: 0

    onProgressChanged: requestPaint()
    onProgressColorChanged: requestPaint()
    onBackgroundColorChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        const cx = width / 2, cy = height / 2;
        ctx.lineWidth = strokeWidth;
        ctx.strokeStyle = backgroundColor;
        ctx.beginPath();
        ctx.arc(cx, cy, radius, 0, 2 * Math.PI, false);
        ctx.stroke();
        if (progress > 0) {
            ctx.lineCap = "round";
            ctx.strokeStyle = progressColor;
            ctx.beginPath();
            const start = -Math.PI / 2;
            const sweep = 2 * Math.PI * Math.min(progress, 1);
            ctx.arc(cx, cy, radius, start, start - sweep, true);
            ctx.stroke();
        }
    }
}
