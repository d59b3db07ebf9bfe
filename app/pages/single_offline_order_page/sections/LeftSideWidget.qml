import QtQuick
import QtQuick.Layouts
import Quorvel

// The left pane of an order screen: the close button and the tab bar over the left view of the
// selected tab. Given:
//   store          the order store: tabs [{ type, status }], selectedTab (a type name) and
//                  setTabActiveIndex(type); the selected tab is the one both panes show
//   closeAction    the screen's leaving rule; the close mark looks busy while the store saves
//   tabBarEnabled  taps on the tab bar are ignored while false
//   views          ({ TYPE: Component }): the left view of each tab, made once when the pane is
//                  built; a missing entry leaves that tab's view empty
//   headerExtra    optional Component between the close button and the tab bar, as wide as it
//                  asks (at most a third of the row)
// Choosing a tab hides the keyboard and selects the tab in the store (tabAction does the same,
// for views that open a tab themselves).
ColumnLayout {
    id: root
    property QtObject store: null
    property var closeAction: null
    property bool tabBarEnabled: true
    property var views: ({})
    property Component headerExtra: null

    // Only a change of the tab set rebuilds the views (a status change keeps them).
    readonly property string tabKeys: store ? store.tabs.map(t => t.type).join(",") : ""
    readonly property var tabTypes: tabKeys.length > 0 ? tabKeys.split(",") : []

    function tabAction(type) {
        UiUtils.hideKeyboard();
        if (root.store)
            root.store.setTabActiveIndex(type);
    }

    spacing: 16

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        CustomCloseButton {
            objectName: "frameClose"
            busy: root.store !== null && (root.store.isBusy === true || root.store.loadingState.isLoading === true)
            tapAction: () => { if (root.closeAction) root.closeAction(); }
        }
        Loader {
            objectName: "frameHeaderExtra"
            active: root.headerExtra !== null
            visible: active
            Layout.preferredWidth: item ? item.implicitWidth : 0
            Layout.maximumWidth: parent.width / 3
            sourceComponent: root.headerExtra
        }
        CustomTabBarWidget {
            objectName: "frameTabs"
            Layout.fillWidth: true
            tabs: root.store ? root.store.tabs : []
            selectedTab: root.store ? root.store.selectedTab : ""
            isEnabled: root.tabBarEnabled
            onTapped: type => root.tabAction(type)
        }
    }

    StackLayout {
        objectName: "leftViews"
        Layout.fillWidth: true
        Layout.fillHeight: true
        currentIndex: root.store ? Math.max(0, root.tabTypes.indexOf(root.store.selectedTab)) : 0
        Repeater {
            model: root.tabTypes
            Loader {
                required property string modelData
                objectName: "leftView_" + modelData
                sourceComponent: root.views[modelData] || null
            }
        }
    }
}
