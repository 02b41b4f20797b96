// The view of the worksheet window the user works in. The worksheet
// windows' view makes itself the active one when it is activated and stops
// being it when it is deactivated or destroyed; the frame's commands ask it
// before they save, replace or close the group, so that a worksheet with
// unfinished work can keep the user where he is.
#pragma once

class CLeaveQuery {
public:
    virtual ~CLeaveQuery() = default;
    // Whether the worksheet dialog the view hosts may be left; it may ask
    // the user first. True as well when the view hosts no worksheet dialog.
    virtual bool QueryLeave() = 0;
};

CLeaveQuery* GetActiveDlgView();
// Makes the view the active one (null: none).
void SetActiveDlgView(CLeaveQuery* view);
// The leave check of the frame's commands: the active view's worksheet is
// asked; a refusal answers false and leaves everything as it was; otherwise
// the active view is forgotten. True when there is none.
bool LeaveActiveDlgView();
