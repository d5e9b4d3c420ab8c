#pragma once
// The stand-in host's application state: open documents, the active one, references, the
// message-box log and fault injection. One instance per process, in the host's API module.
#include "standin/document.h"
#include "standin/faults.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace standin {

struct MessageBoxRecord {
    std::u16string text;
    std::u16string caption;
    long flags = 0;
};

class STANDIN_API HostState {
public:
    // Back to an application with no document, an empty log and no injected faults.
    void Reset();

    // A new 2D drawing with view 0 at (0, 0) scale 1; it becomes the active document.
    Document& NewDrawing(bool visible = true);
    Document* ActiveDocument() { return active_; }
    void SetActiveDocument(Document* document) { active_ = document; }
    const std::vector<std::unique_ptr<Document>>& Documents() const { return documents_; }
    Document* FindDocument(std::uint32_t id);

    // References are never reused, across all documents.
    std::uint32_t NewReference() { return ++lastReference_; }
    // Adds an object to the active document's current container and gives it its reference.
    std::uint32_t AddObject(std::unique_ptr<Object> object);
    // The object behind a reference in any open document.
    Object* FindObject(std::uint32_t ref, Document** owner = nullptr);
    // Removes an object together with every object it holds.
    bool DeleteObject(std::uint32_t ref);
    // The view behind a view reference.
    View* FindViewByRef(std::uint32_t ref, Document** owner = nullptr);

    Faults& faults() { return faults_; }

    // Screen updates, switched off around long batches of drawing changes.
    bool UpdatesEnabled() const { return updatesEnabled_; }
    void SetUpdatesEnabled(bool enabled) { updatesEnabled_ = enabled; }

    // Message boxes shown, and the answers the user gives them (IDOK = 1 when none is queued).
    std::vector<MessageBoxRecord>& messageBoxes() { return messageBoxes_; }
    std::deque<long>& messageBoxAnswers() { return messageBoxAnswers_; }

    // The folders GetHostFolder reports, by kind (0 default style libraries, 1 program folder,
    // 3 settings folder); a kind not set here is unknown to the host.
    std::map<int, std::u16string>& folders() { return folders_; }

private:
    std::vector<std::unique_ptr<Document>> documents_;
    Document* active_ = nullptr;
    std::uint32_t lastReference_ = 0;
    Faults faults_;
    bool updatesEnabled_ = true;
    std::vector<MessageBoxRecord> messageBoxes_;
    std::deque<long> messageBoxAnswers_;
    std::map<int, std::u16string> folders_;
};

STANDIN_API HostState& Host();

}  // namespace standin
