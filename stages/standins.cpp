// Stand-ins for the stage flows until their real code lands here (none are
// left).
