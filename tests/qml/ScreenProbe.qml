import QtQuick

// What staff see and what a finger meets on a whole-window screen: the shown items by name, their
// window rectangles as clipped, the control a tap at a window point lands on.
QtObject {
    function collect(item, test, found) {
        if (!item)
            return;
        if (test(item))
            found.push(item);
        for (let i = 0; item.children && i < item.children.length; ++i)
            collect(item.children[i], test, found);
    }
    function isShown(item) {
        for (let p = item; p; p = p.parent)
            if (!p.visible || p.opacity <= 0)
                return false;
        return true;
    }
    function shown(root, name) {
        const found = [];
        collect(root, item => item.objectName === name, found);
        return found.find(isShown) || null;
    }
    function allShown(root, test) {
        const found = [];
        collect(root, test, found);
        return found.filter(isShown);
    }
    function rect(item) {
        return item.mapToItem(null, 0, 0, item.width, item.height);
    }
    // What takes a tap: a mouse area, a text field, a button of the controls library.
    function takesTaps(item) {
        if (("acceptedButtons" in item && "pressAndHoldInterval" in item)
            || ("cursorPosition" in item && "echoMode" in item)
            || ("autoRepeat" in item && "checkable" in item))
            return true;
        for (let i = 0; item.resources && i < item.resources.length; ++i)
            if (item.resources[i] && "gesturePolicy" in item.resources[i] && item.resources[i].enabled)
                return true;
        return false;
    }
    // The part of the item staff can see: cut by every clipping item it lies in.
    function seenRect(item) {
        let r = rect(item);
        for (let p = item.parent; p; p = p.parent) {
            if (!p.clip)
                continue;
            const c = rect(p);
            const x = Math.max(r.x, c.x), y = Math.max(r.y, c.y);
            r = Qt.rect(x, y, Math.min(r.x + r.width, c.x + c.width) - x, Math.min(r.y + r.height, c.y + c.height) - y);
        }
        return r;
    }
    // The item a tap at this point of the item lands on: the topmost one that takes taps.
    function hitAt(item, x, y) {
        if (!item.visible || item.opacity <= 0)
            return null;
        const inside = x >= 0 && y >= 0 && x < item.width && y < item.height;
        if (item.clip && !inside)
            return null;
        const kids = [];
        for (let i = 0; i < item.children.length; ++i)
            kids.push({ item: item.children[i], order: i });
        kids.sort((a, b) => a.item.z - b.item.z || a.order - b.order);
        for (let i = kids.length - 1; i >= 0; --i) {
            const p = item.mapToItem(kids[i].item, x, y);
            const hit = hitAt(kids[i].item, p.x, p.y);
            if (hit)
                return hit;
        }
        return inside && takesTaps(item) ? item : null;
    }
    // Where a tap in the middle of the control's seen part lands, from the window's root item:
    // null when it reaches the control (or what it is made of), else a description of what it meets.
    function missedTap(root, control) {
        const r = seenRect(control);
        const hit = hitAt(root, r.x + r.width / 2, r.y + r.height / 2);
        if (hit && (within(hit, control) || within(control, hit)))
            return null;
        return "a tap on " + control.objectName + " " + JSON.stringify(r) + " lands on "
               + (hit ? hit + " " + hit.objectName + " " + JSON.stringify(rect(hit)) : "nothing");
    }
    // The shown controls under the given roots that reach above the line y: { looked, above }.
    function controlsAbove(roots, y) {
        const found = [];
        for (const root of roots)
            collect(root, takesTaps, found);
        const result = { looked: 0, above: [] };
        for (const item of found) {
            if (!isShown(item))
                continue;
            const r = seenRect(item);
            if (r.width <= 0 || r.height <= 0)
                continue;
            ++result.looked;
            if (r.y < y - 0.5)
                result.above.push(item + " " + item.objectName + " " + JSON.stringify(r));
        }
        return result;
    }
    function within(item, ancestor) {
        for (let p = item; p; p = p.parent)
            if (p === ancestor)
                return true;
        return false;
    }
}
