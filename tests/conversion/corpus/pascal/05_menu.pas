{ Text menu with a loop }
program Menu;
var
  choice: Integer;
begin
  choice := 0;
  while choice <> 3 do { until quit }
  begin
    WriteLn('1) add  2) list  3) quit');
    ReadLn(choice);
    case choice of
      1:
        begin
          AddItem; // new entry
        end;
      2:
        begin
          { the list is sorted first }
          SortItems;
          ListItems;
        end;
      3:
        begin
          WriteLn('bye');
        end;
    end;
  end;
  (* save on the way out *)
  SaveItems;
end.
