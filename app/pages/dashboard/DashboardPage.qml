import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quorvel

// The home screen after sign-in: six sections in a section router, each with its app bar and
// its placeholder while the terminal starts, and a side drawer that switches between them.
Rectangle {
    id: root
    objectName: "dashboardPage"
    // The section the route names; the router's dashboard route holds it from here on.
    property string sectionRoute
    color: Theme.styles.scaffoldBackground

    DashboardPageState {
        id: dashboardPageState
    }
    readonly property int index: dashboardPageState.dashboard.index
    readonly property bool loading: dashboardPageState.loading.isLoading
    readonly property var sections: dashboardPageState.sections

    function openDrawer() {
        UiUtils.hideKeyboard();
        drawer.open();
    }
    function selectSection(index) {
        UiUtils.hideKeyboard();
        dashboardPageState.selectSection(index);
        drawer.close();
    }

    Component.onCompleted: dashboardPageState.start()

    Loader {
        id: appBar
        objectName: "sectionAppBar"
        width: parent.width
        height: 80
        z: 2
        sourceComponent: [boardAppBar, editMenuAppBar, orderHistoryAppBar, shiftAppBar, printersAppBar,
                          settingsAppBar][root.index]
    }
    Component {
        id: boardAppBar
        DashboardAppBar {
            pageState: dashboardPageState
            openDrawerAction: root.openDrawer
        }
    }
    Component {
        id: editMenuAppBar
        EditMenuAppbar { openDrawerAction: root.openDrawer }
    }
    Component {
        id: orderHistoryAppBar
        OrderHistoryAppBar { openDrawerAction: root.openDrawer }
    }
    Component {
        id: shiftAppBar
        ShiftAppBar { openDrawerAction: root.openDrawer }
    }
    Component {
        id: printersAppBar
        PrintersAppBar { openDrawerAction: root.openDrawer }
    }
    Component {
        id: settingsAppBar
        SettingsAppBar { openDrawerAction: root.openDrawer }
    }

    // The section router: a section, once shown, keeps its page; the newly chosen one slides in
    // from the right over a second.
    Item {
        id: body
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true

        Repeater {
            model: root.sections
            delegate: Item {
                id: section
                required property var modelData
                required property int index
                readonly property bool active: index === root.index
                property bool visited: active
                property bool leaving: false
                objectName: "section_" + modelData.routeName
                width: body.width
                height: body.height
                visible: active || leaving
                z: active ? 1 : 0
                onActiveChanged: {
                    if (active) {
                        visited = true;
                        slide.restart();
                    } else {
                        leaving = true;
                        leaveTimer.restart();
                    }
                }
                Timer {
                    id: leaveTimer
                    interval: 1000
                    onTriggered: section.leaving = false
                }
                NumberAnimation {
                    id: slide
                    target: section
                    property: "x"
                    from: body.width
                    to: 0
                    duration: 1000
                    easing.type: Easing.OutCubic
                }

                // While the terminal starts: the section's placeholder; then its page.
                SectionPlaceholder {
                    objectName: "sectionPlaceholder_" + section.index
                    anchors.fill: parent
                    sectionIndex: section.index
                    opacity: root.loading ? 1 : 0
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 300 } }
                }
                Loader {
                    objectName: "sectionPage_" + section.index
                    anchors.fill: parent
                    active: section.visited && !root.loading
                    opacity: root.loading ? 0 : 1
                    Behavior on opacity { NumberAnimation { duration: 300 } }
                    Component.onCompleted: {
                        const props = section.modelData.isPlaceholder ? { routeName: section.modelData.routeName } : {};
                        setSource(section.modelData.url, props);
                    }
                    // A page that keeps state while its section is left hears when it is left.
                    onLoaded: {
                        if (item && "sectionActive" in item)
                            item.sectionActive = Qt.binding(() => section.active);
                    }
                }
            }
        }
    }

    Drawer {
        id: drawer
        objectName: "dashboardDrawer"
        width: 300
        height: root.height
        edge: Qt.LeftEdge
        background: null
        DrawerWidget {
            anchors.fill: parent
            entries: dashboardPageState.drawerEntries
            selectedIndex: root.index
            selectAction: root.selectSection
            changeUserAction: () => { drawer.close(); dashboardPageState.changeUser(); }
            logoutAction: () => { drawer.close(); dashboardPageState.logout(); }
            onCloseRequested: drawer.close()
        }
    }
}
