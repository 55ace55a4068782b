// The fixed text of the help window: the version history and the template
// format as template authors read it.

#include "vinfo_form.h"

namespace gravdraft {

// Raw UTF-16 literal, so tabs, quotes and backslashes reach the editor exactly as written. The
// text has version notes and then the template layout: a size and offset line, then the LINE_INFO,
// LABEL_STRING and BLOCK_INFO keywords, each with a count and tab-separated records. Label and
// block records end with their label. This matches parseRecordLine, which takes the last token as
// the caption of label and block rows and the first token as the style of line rows.
const char16_t* const kVersionAndFormatText = uR"help(v2.0 (2000-3-24)
* 修正按離開時一定會出現"尚未存檔"的提示Box
* 更新 Quillo, PreviewForm 可畫 A3 Size 的紙張

v2.1 (2000-7-12)
* 增加 save, load 測試資料的功能


詳細繪製說明如下
--------------------------

size xoffset  yoffset
LINE_INFO  number
style  width  x1  y1  x2  y2
LABEL_STRING  number
style  left  top  width  height  rowgap  colgap  distributed  font ychar  xmargin  ymargin  label
BLOCK_INFO  number
style  left  top  width  height  rowgap  colgap  distributed  font ychar  xmargin  ymargin label

//------------------------------------------------------------------------
注意:
0.  size = 0(A4 直印) or 1(A4 橫印) or 2(B4 橫印) 3, 4(A3直印), 5(A3橫印)
1.  xoffset, yoffset : table 相對於印表原點的座標( 非印表紙左上角座標 ), 單位 mm
2.  LINE_INFO, LABEL_STRING, BLOCK_INFO 為關鍵字, 
     每個表格檔都要有此三個參數
3.  number : 表示相關的資料有幾筆 ( 整數且大於等於 0)
4.  其它的 id 意義如下: ( label 為字串, 其它皆為整數 )
     LINE_INFO 
    {
	style :	線段種類  { 0 : Solid, 1 : Dash, 2 : Dot, 3 : DashDot, 4 : DashDotDot }
	width:  線段寬度
	x1:	線段起始 x 座標
	y1:	線段起始 y 座標
	x2:	線段結束 x 座標
	y2:	線段結束 y 座標 ( x1, x2, x3, x4 為相對於 table 原點的座標 )
   }
   width, x1, y1, x2, y2 單位為 mm

    LABEL_STRING
   {
	style:	表示文字書寫習慣
		  0: 由左至右, 由上到下  
		  1: 由右至左, 由上到下  
		  2: 由上到下, 由右至左
		  3: 由上到下, 由左至右
	left:	label 所在的 frame 左上角的 x 座標 
		( frame 和下頁的 Block 不一定相同 )
	top:	label 所在的 frame 左上角的 y 座標 
		( left, top 為相對於 table 原點的座標 )
	width:	label 所在的 frame 的寬度
	height: 	label 所在的 frame 的高度        ///已不採用
	rowgap: 	label 資料的列距                 ///只有distributed 為0時才有用
	colgap:	  	label 資料的行距                 ///只有distributed 為0時才有用
	distributed:	label 是否平均分布於 frame 中 
			  0: 否
			  1: 垂直分佈  
			  2: 水平分佈 :  	 |  |  |  |  |  |
			  3: 垂直靠中
			  4: 水平靠中
	font		label 所用的字型
			  0:  細明體	2:  細明體( 1-byte word 轉 90 度 )	
			  1:  標楷體	3:  標楷體( 1-byte word 轉 90 度 )	
	ychar:		label 所用的字型高度
	xmargin:	frame 與 label 的 x 軸間距                   ///  一般設為0
	ymargin:	frame 與 label 的 y 軸間距                   ///  一般設為0
 	label:	表格中已固定的文字 (串 ).
   } 
   left, top, width, height, rowgap, colgap, ychar, xmargin, ymargin 單位為 mm




   BLOCK_INFO	
   {
	style:	表示文字書寫習慣
		  0: 由左至右, 由上到下  
		  1: 由右至左, 由上到下  
		  2: 由上到下, 由右至左
		  3: 由上到下, 由左至右
	left:	block 左上角的 x 座標
	top:	block 左上角的 y 座標 ( left, top 為相對於 table 原點的座標 )
	width:	block 的寬度
	height: 	block 的高度         
	rowgap: 	block  資料的列距       ///只有distributed 為0時才有用
	colgap:		block  資料的行距       ///只有distributed 為0時才有用
	distributed:	block 內的資料是否平均分布於 block 中 
			  0: 否
			  1: 垂直分佈
			  2: 水 平分佈	|  |  |  |  |  |   		
			  3: 垂直靠中
			  4: 水平靠中
	font		block 內的資料所用的字型, 目前只開放兩種
			  0:  細明體	2:  細明體( 1-byte word 轉 90 度 )	
			  1:  標楷體	3:  標楷體( 1-byte word 轉 90 度 )	
	ychar:		block 內的資料所用的字型高度
	xmargin:	block 的框與 block 內的資料的 x 軸間距        /// 一般設為0
	ymargin:	block 的框與 block 內的資料的 y 軸間距        /// 一般設為0  
 	label : 		表示此 block 的欄位名稱
   }
   left, top, width, height, rowgap, colgap, ychar, xmargin, ymargin 單位為 mm


   每個 id 以 TAB 鍵分隔.     
   每列以 ENTER 鍵分隔.

註:///重要
style		distributed		說明
-------------------------------------------------------------------------
 0		5			數字靠右
 0		6			垂直分佈邊界對齊
 3		6			水平分佈邊界對齊)help";

}  // namespace gravdraft
