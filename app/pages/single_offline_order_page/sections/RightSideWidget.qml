import QtQuick
import QtQuick.Layouts
import Quorvel

// The right pane of an order screen: the right view of the tab its LeftSideWidget selected.
// Given the order store (tabs, selectedTab) and views ({ TYPE: Component }), each view made once
// when the pane is built. Tabs change only through the tab bar or a view's tab action: no swipe.
StackLayout {
    id: root
    property QtObject store: null
    property var views: ({})

    readonly property string tabKeys: store ? store.tabs.map(t => t.type).join(",") : ""
    readonly property var tabTypes: tabKeys.length > 0 ? tabKeys.split(",") : []

    currentIndex: store ? Math.max(0, tabTypes.indexOf(store.selectedTab)) : 0
    Repeater {
        model: root.tabTypes
        Loader {
            required property string modelData
            objectName: "rightView_" + modelData
            sourceComponent: root.views[modelData] || null
        }
    }
}
