#pragma once
// The stand-in host's application state: open documents, the active one, references, the copy
// buffer, property definitions, the library list, the edit state, the process bracket, the
// message-box log, the host folders and fault injection. One instance per process, in the host's
// API module.
#include "standin/document.h"
#include "standin/faults.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace standin {

struct MessageBoxRecord {
    std::u16string text;
    std::u16string caption;
    long flags = 0;
};

// One call of the host's progress indicator.
struct ProgressCall {
    enum class Kind { Start, Set, Stop } kind = Kind::Set;
    long value = 0;  // the percentage of a Set
    std::u16string caption;
    long flags = 0;
};

struct PropertyDefinition {
    double id = 0.0;
    std::u16string name;
    int type = 0;  // 1 text, 2 number
};

// An application library in the host's list.
struct Library {
    std::u16string name;
    // The library's command entry; a library without one takes no commands.
    std::function<void(long command)> entry;
    std::vector<long> helpTopicsShown;
};

// Objects copied to the buffer with what they hold, relative to the base point; parents are
// indices into the list, -1 for the top objects. Each object's layer and user line style travel
// with their names, for the document they go into.
struct CopyBuffer {
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<int> parents;
    std::vector<Layer> layers;                // the layer each object stood on (number and name)
    std::vector<std::u16string> styleNames;   // empty for the host's own styles
};

class STANDIN_API HostState {
public:
    // Back to an application with no document, an empty log and no injected faults.
    void Reset();

    // A new 2D drawing: view 0 at (0, 0) scale 1 with layer 0, one A4 layout sheet lying landscape;
    // it becomes the active document.
    Document& NewDrawing(bool visible = true);
    // A new document of a DocumentKind; it becomes the active document.
    Document& NewDocument(int kind, bool visible);
    Document* ActiveDocument() { return active_; }
    // Null leaves no document active.
    void SetActiveDocument(Document* document);
    const std::vector<std::unique_ptr<Document>>& Documents() const { return documents_; }
    Document* FindDocument(std::uint32_t id);
    Document* FindDocumentByPath(const std::u16string& path);
    // Closes a document; the document active before it (still open) becomes active again.
    void CloseDocument(std::uint32_t id);

    // References are never reused, across all documents.
    std::uint32_t NewReference() { return ++lastReference_; }
    // Adds an object to the active document's current container and gives it its reference.
    std::uint32_t AddObject(std::unique_ptr<Object> object);
    // Adds an object to a view (parent 0) or into an object of a document; it takes the view's
    // current layer when it stands in the view, and joins the document's open groups.
    std::uint32_t AddObjectTo(Document& document, int viewNumber, std::uint32_t parent, std::unique_ptr<Object> object);
    // The object behind a reference in any open document.
    Object* FindObject(std::uint32_t ref, Document** owner = nullptr);
    // Removes an object together with every object it holds (a group: with its members); a
    // temporary group (kind 1, closed and not stored) left empty goes too.
    bool DeleteObject(std::uint32_t ref);
    // The view behind a view reference.
    View* FindViewByRef(std::uint32_t ref, Document** owner = nullptr);

    // A new view with the next free number, layer 0 and placement (0, 0) scale 1; it becomes current.
    View& AddView(Document& document);
    // Removes a view with its objects; view 0 is kept.
    bool DeleteView(Document& document, int number);
    // A new layout sheet after the last one, with its format and orientation.
    LayoutSheet& AddLayoutSheet(Document& document);
    // Removes a layout sheet with the views standing on it (view 0 is kept); the last one is kept.
    bool DeleteLayoutSheet(Document& document, std::uint32_t sheetId);

    // Copies objects (with what they hold) to the buffer relative to the base point.
    void CopyToBuffer(Document& document, const std::vector<std::uint32_t>& refs, Point base);
    // Copies of the buffer's objects into the document's current view at the point; the references
    // of the copied top objects. Copies keep their layer numbers; a number the view has no layer
    // of gets one with the source layer's name, colour and visibility. User styles are defined in
    // the document by name.
    std::vector<std::uint32_t> InsertFromBuffer(Document& document, Point at);
    const CopyBuffer& Buffer() const { return buffer_; }

    Faults& faults() { return faults_; }

    // Screen updates, switched off around long batches of drawing changes.
    bool UpdatesEnabled() const { return updatesEnabled_; }
    void SetUpdatesEnabled(bool enabled) { updatesEnabled_ = enabled; }

    // Message boxes shown, and the answers the user gives them (IDOK = 1 when none is queued).
    std::vector<MessageBoxRecord>& messageBoxes() { return messageBoxes_; }
    // Error texts shown through Host2D::ShowErrorText, in order.
    std::vector<std::u16string>& errorTexts() { return errorTexts_; }
    std::deque<long>& messageBoxAnswers() { return messageBoxAnswers_; }

    // The folders GetHostFolder reports, by kind (0 default style libraries, 1 program folder,
    // 3 settings folder); a kind not set here is unknown to the host.
    std::map<int, std::u16string>& folders() { return folders_; }

    // Property definitions of the application; the material (9.0, text) is there from the start.
    std::vector<PropertyDefinition>& propertyDefinitions() { return propertyDefinitions_; }
    const PropertyDefinition* FindPropertyDefinition(double id) const;

    // The host's library list.
    std::vector<Library>& libraries() { return libraries_; }

    // Calls of the progress indicator, in order; without it the application gives none. The host
    // processes its messages while it shows progress: onProgress runs after every call.
    std::vector<ProgressCall>& progressCalls() { return progressCalls_; }
    bool hasProgressBar = true;
    std::function<void()> onProgress;

    // The edit state; without it the application gives no edit-state object.
    bool hasEditState = true;
    long editState = 0;

    // The process bracket.
    bool processActive = false;

    // Calls of Host2D::NotifyObject, in order: the code and the reference.
    std::vector<std::pair<int, std::uint32_t>> objectNotifications;

    // The entries of the last selection request, in order; 0 for an empty entry.
    std::vector<std::uint32_t> lastSelectionRequest;

    // Test switch: equidistants come out on the side opposite to the one their record names.
    bool equidistantOnWrongSide = false;

    // Attach minus detach calls of the automation module: 1 while it is loaded.
    int automationModuleLoads = 0;

private:
    std::vector<std::unique_ptr<Document>> documents_;
    Document* active_ = nullptr;
    std::vector<std::uint32_t> activation_;  // documents in the order they were last made active
    std::uint32_t lastReference_ = 0;
    Faults faults_;
    bool updatesEnabled_ = true;
    std::vector<MessageBoxRecord> messageBoxes_;
    std::vector<std::u16string> errorTexts_;
    std::deque<long> messageBoxAnswers_;
    std::vector<ProgressCall> progressCalls_;
    std::map<int, std::u16string> folders_;
    std::vector<PropertyDefinition> propertyDefinitions_{{9.0, u"Материал", 1}};
    std::vector<Library> libraries_;
    CopyBuffer buffer_;
};

STANDIN_API HostState& Host();

}  // namespace standin
