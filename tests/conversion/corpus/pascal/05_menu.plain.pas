program Menu;
var
  choice: Integer;
begin
  choice := 0;
  while choice <> 3 do
  begin
    WriteLn('1) add  2) list  3) quit');
    ReadLn(choice);
    case choice of
      1:
        begin
          AddItem;
        end;
      2:
        begin
          SortItems;
          ListItems;
        end;
      3:
        begin
          WriteLn('bye');
        end;
    end;
  end;
  SaveItems;
end.
